#include "catalogos_fixture.h"
#include <QSet>
#include <memory>

namespace {

class DefTabla : public CatalogosGlobales {};

QStringList Nombres(const char *pszNombres)
{
    return QString::fromLatin1(pszNombres).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

QStringList Columnas(const TDefTab &pDefTab)
{
    QStringList lst;
    for (int i = 0; i < pDefTab.FNoCampos; ++i)
        lst.append(pDefTab.FCampos.at(i).FCampo);
    return lst;
}

QStringList ColumnasQZ(TTablasQZ pTabla)
{
    TDefTab DefTab;
    DefTablaQZ(pTabla, DefTab);
    return Columnas(DefTab);
}

QStringList ColumnasKeb(TTablasKeb pTabla)
{
    TDefTab DefTab;
    DefTablaKeb(pTabla, DefTab);
    return Columnas(DefTab);
}

QString Error(const std::function<void()> &f)
{
    try {
        f();
    } catch (const EQZError &e) {
        return e.Mensaje();
    }
    return QString();
}

void EsperaTodoSeleccionado(const TDefTab &pDefTab)
{
    EXPECT_EQ(pDefTab.FNoCampos, pDefTab.FCampos.size());
    for (const TDefCampo &Campo : pDefTab.FCampos) {
        EXPECT_TRUE(Campo.FSelec) << Campo.FCampo.toStdString();
        EXPECT_EQ(Campo.FOperadorGpo, TOperGrupo::Nin);
        EXPECT_FALSE(Campo.FUsaGrupo);
    }
}

TEST_F(DefTabla, FirstTableOfEachSchema)
{
    TDefTab DefTab;
    DefTablaQZ(TTablasQZ::ADJUNTO_LIST, DefTab);
    EXPECT_EQ(DefTab.FNombreTabla, QStringLiteral("ADJUNTO_LIST"));
    EXPECT_EQ(Columnas(DefTab), Nombres("ID_ADJUNTOS ID_LISTA ID_TIPO_ADJUNTO_LIST"));
    EsperaTodoSeleccionado(DefTab);

    DefTablaKeb(TTablasKeb::ARCHIVOS_ADJUNTOS, DefTab);
    EXPECT_EQ(DefTab.FNombreTabla, QStringLiteral("ARCHIVOS_ADJUNTOS"));
    EXPECT_EQ(Columnas(DefTab), Nombres("ID_ARCHIVOS_ADJUNTOS IDPD_ARCHIVOS_ADJUNTOS ARCHIVO_ADJUNTO ICO_ARCHIVOS_ADJUNTOS "
                                        "DESC_ARCHIVOS_ADJUNTOS NOMBRE_ARCHIVOS_ADJUNTOS FECHA_ARCHIVOS_ADJUNTOS "
                                        "DESCTAM_ARCHIVOS_ADJUNTOS TAMANIO_ARCHIVOS_ADJUNTOS ARCHIVO_ORIGEN_ADJUNTOS ES_CARPETA"));
    EsperaTodoSeleccionado(DefTab);
}

TEST_F(DefTabla, ColumnOrderOfTheListing)
{
    // The key of SP_QZ names CLAVE_SP_QZ first; the definition keeps the column order.
    EXPECT_EQ(ColumnasQZ(TTablasQZ::SP_QZ), Nombres("ID_SP_QZ CLAVE_SP_QZ FC_SP_QZ LINK_SP_QZ"));
    EXPECT_EQ(ColumnasQZ(TTablasQZ::CAT_CC), Nombres("ID_CAT_CC CC DESC_CC"));
    EXPECT_EQ(ColumnasQZ(TTablasQZ::USUARIOS),
              Nombres("ID_USUARIOS ID_USUARIO_GRUPOS_PERMISO ID_SIS_TIPOS_USUARIO NOMBRE_USUARIOS CONTRASENA_USUARIOS "
                      "PREGUNTA_USUARIOS RESPUESTA_USUARIOS ES_USUARIO_ADMIN SESION_ACTIVA NOM_EQUIPO_USUARIOS "
                      "IP_EQUIPO_USUARIOS GUARDAR_CONF VER_ESTILOS EST_LOG_ACT ID_CAT_MO"));
    EXPECT_EQ(ColumnasKeb(TTablasKeb::LST_SELEC), Nombres("ID_LST_SELEC ITM_LST_SELEC"));
    EXPECT_EQ(ColumnasQZ(TTablasQZ::PREVENTIVO_TEMP), ColumnasQZ(TTablasQZ::PREVENTIVO));
    EXPECT_EQ(ColumnasKeb(TTablasKeb::INVENTARIOS_FISICO_LOG), ColumnasKeb(TTablasKeb::INVENTARIOS_FISICO));
}

// Each history table repeats its live table and ends with ID_CIERRE.
TEST_F(DefTabla, HistoryTablesRepeatTheirLiveTables)
{
    const QList<QPair<TTablasKeb, TTablasKeb>> pares = {
        {TTablasKeb::HIST_DETALLE_MOVTOS_INVENT, TTablasKeb::DETALLE_MOVTOS_INVENT},
        {TTablasKeb::H_DETALLE_MOVTOS_ENTRADA, TTablasKeb::DETALLE_MOVTOS_ENTRADA},
        {TTablasKeb::H_DETALLE_MOVTOS_SAL_PEPS, TTablasKeb::DETALLE_MOVTOS_SAL_PEPS},
        {TTablasKeb::H_DETALLE_MOVTOS_SAL_PROM, TTablasKeb::DETALLE_MOVTOS_SAL_PROM},
        {TTablasKeb::H_DETALLE_MOVTOS_SAL_UEPS, TTablasKeb::DETALLE_MOVTOS_SAL_UEPS},
        {TTablasKeb::HIST_KARDEX_RPTOS_DWOR, TTablasKeb::KARDEX_RPTOS_DWOR},
    };
    for (const auto &[historia, viva] : pares)
        EXPECT_EQ(ColumnasKeb(historia), ColumnasKeb(viva) << QStringLiteral("ID_CIERRE"))
            << gTablasKeb->GetNombreTablas(historia).toStdString();
    EXPECT_EQ(ColumnasKeb(TTablasKeb::HIST_MOVIMIENTOS_INVENTARIO),
              ColumnasKeb(TTablasKeb::MOVIMIENTOS_INVENTARIO)
                  << Nombres("FECINI_MOVIMIENTOS_INVENTARIO FECFIN_MOVIMIENTOS_INVENTARIO ID_CIERRE"));
    EXPECT_EQ(ColumnasKeb(TTablasKeb::HIST_DETALLE_REQUISICION), ColumnasKeb(TTablasKeb::DETALLE_REQUISICION));
}

TEST_F(DefTabla, TotalsAndExtremes)
{
    int intTotal = 0, intMenor = 1000, intMayor = 0;
    QString ustMayor;
    for (int t = 0; t < gTablasQZ->size(); ++t) {
        const int n = ColumnasQZ(static_cast<TTablasQZ>(t)).size();
        intTotal += n;
        intMenor = qMin(intMenor, n);
        if (n > intMayor) {
            intMayor = n;
            ustMayor = gTablasQZ->at(t);
        }
    }
    EXPECT_EQ(intTotal, 1008);
    EXPECT_EQ(intMenor, 2);
    EXPECT_EQ(ustMayor, QStringLiteral("GRAFICAS_PERS"));
    EXPECT_EQ(intMayor, 54);
    EXPECT_EQ(ColumnasQZ(TTablasQZ::CAT_ACT_CLASIF1).size(), 2);

    intTotal = 0, intMenor = 1000, intMayor = 0;
    for (int t = 0; t < gTablasKeb->size(); ++t) {
        const int n = ColumnasKeb(static_cast<TTablasKeb>(t)).size();
        intTotal += n;
        intMenor = qMin(intMenor, n);
        if (n > intMayor) {
            intMayor = n;
            ustMayor = gTablasKeb->at(t);
        }
    }
    EXPECT_EQ(intTotal, 668);
    EXPECT_EQ(intMenor, 2);
    EXPECT_EQ(ustMayor, QStringLiteral("VALE_DET"));
    EXPECT_EQ(intMayor, 25);
}

// The column catalogue holds exactly the distinct columns of the tables.
TEST_F(DefTabla, EveryColumnIsInTheCatalogue)
{
    QSet<QString> usadas;
    for (int t = 0; t < gTablasQZ->size(); ++t) {
        const QStringList lst = ColumnasQZ(static_cast<TTablasQZ>(t));
        EXPECT_EQ(QSet<QString>(lst.begin(), lst.end()).size(), lst.size()) << gTablasQZ->at(t).toStdString();
        for (const QString &ustCampo : lst) {
            EXPECT_NE(gCamposQZ->EnIndice(ustCampo), -1) << gTablasQZ->at(t).toStdString() << "." << ustCampo.toStdString();
            usadas.insert(ustCampo);
        }
    }
    EXPECT_EQ(usadas, QSet<QString>(gCamposQZ->begin(), gCamposQZ->end()));

    usadas.clear();
    for (int t = 0; t < gTablasKeb->size(); ++t) {
        const QStringList lst = ColumnasKeb(static_cast<TTablasKeb>(t));
        EXPECT_EQ(QSet<QString>(lst.begin(), lst.end()).size(), lst.size()) << gTablasKeb->at(t).toStdString();
        for (const QString &ustCampo : lst) {
            EXPECT_NE(gCamposKeb->EnIndice(ustCampo), -1) << gTablasKeb->at(t).toStdString() << "." << ustCampo.toStdString();
            usadas.insert(ustCampo);
        }
    }
    EXPECT_EQ(usadas, QSet<QString>(gCamposKeb->begin(), gCamposKeb->end()));
}

TEST_F(DefTabla, ReplacesWhatTheRecordHeld)
{
    TDefTab DefTab;
    DefTablaQZ(TTablasQZ::GRAFICAS_PERS, DefTab);
    DefTab.CambiarDatosCampo(0, false, TOperGrupo::Max, true);
    DefTablaQZ(TTablasQZ::ADJUNTO_LIST, DefTab);
    EXPECT_EQ(DefTab.FNombreTabla, QStringLiteral("ADJUNTO_LIST"));
    EXPECT_EQ(DefTab.FNoCampos, 3);
    EXPECT_EQ(DefTab.FCampos.size(), 3);
    EsperaTodoSeleccionado(DefTab);
}

TEST_F(DefTabla, BadValueRaisesAndLeavesTheRecord)
{
    TDefTab DefTab;
    DefTablaQZ(TTablasQZ::CAT_CC, DefTab);
    EXPECT_EQ(Error([&] { DefTablaQZ(static_cast<TTablasQZ>(118), DefTab); }), QStringLiteral("Argument out of range"));
    EXPECT_EQ(Error([&] { DefTablaKeb(static_cast<TTablasKeb>(200), DefTab); }), QStringLiteral("Argument out of range"));
    EXPECT_EQ(DefTab.FNombreTabla, QStringLiteral("CAT_CC"));
    EXPECT_EQ(Columnas(DefTab), Nombres("ID_CAT_CC CC DESC_CC"));

    QStringList *lst = nullptr;
    EXPECT_FALSE(Error([&] { CamposTablaKeb(static_cast<TTablasKeb>(93), lst); }).isEmpty());
    ASSERT_NE(lst, nullptr);
    EXPECT_TRUE(lst->isEmpty());
    delete lst;
}

TEST_F(DefTabla, WithoutTheCatalogueRaises)
{
    delete gTablasQZ;
    gTablasQZ = nullptr;
    TDefTab DefTab;
    EXPECT_FALSE(Error([&] { DefTablaQZ(TTablasQZ::CAT_CC, DefTab); }).isEmpty());
    EXPECT_TRUE(DefTab.FNombreTabla.isEmpty());
}

TEST_F(DefTabla, CamposTablaQZAppendsToTheGivenList)
{
    auto lst = std::make_unique<QStringList>(Nombres("A B"));
    QStringList *plst = lst.get();
    CamposTablaQZ(TTablasQZ::CAT_CC, plst);
    EXPECT_EQ(plst, lst.get());
    EXPECT_EQ(*lst, Nombres("A B ID_CAT_CC CC DESC_CC"));

    QStringList *pNueva = nullptr;
    CamposTablaQZ(TTablasQZ::ADJUNTO_LIST, pNueva);
    ASSERT_NE(pNueva, nullptr);
    std::unique_ptr<QStringList> nueva(pNueva);
    EXPECT_EQ(*nueva, Nombres("ID_ADJUNTOS ID_LISTA ID_TIPO_ADJUNTO_LIST"));
}

TEST_F(DefTabla, CamposTablaKebAlwaysMakesANewList)
{
    auto previa = std::make_unique<QStringList>(Nombres("A B"));
    QStringList *plst = previa.get();
    CamposTablaKeb(TTablasKeb::LST_SELEC, plst);
    ASSERT_NE(plst, previa.get());
    std::unique_ptr<QStringList> nueva(plst);
    EXPECT_EQ(*nueva, Nombres("ID_LST_SELEC ITM_LST_SELEC"));
    EXPECT_EQ(*previa, Nombres("A B"));
}

TEST(TDefTab, FieldOperations)
{
    TarrDefCampos arr;
    for (const char *psz : {"ID", "CC", "cc", "CC"}) {
        TDefCampo Campo;
        Campo.FCampo = QString::fromLatin1(psz);
        arr.append(Campo);
    }
    TDefTab DefTab;
    DefTab.AsignaCampos(arr);
    EXPECT_EQ(DefTab.FNoCampos, 4);
    EXPECT_EQ(DefTab.GetIndiceCampo(QStringLiteral("CC")), 1);
    EXPECT_EQ(DefTab.GetIndiceCampo(QStringLiteral("cc")), 2);
    EXPECT_EQ(DefTab.GetIndiceCampo(QStringLiteral("Cc")), -1);
    EXPECT_EQ(DefTab.GetIndiceCampo(QStringLiteral("C")), -1);
    // The search covers the whole array, not only the first FNoCampos entries.
    DefTab.FNoCampos = 1;
    EXPECT_EQ(DefTab.GetIndiceCampo(QStringLiteral("cc")), 2);

    DefTab.CambiarDatosCampo(1, true, TOperGrupo::Sum, true);
    EXPECT_TRUE(DefTab.FCampos[1].FSelec);
    EXPECT_EQ(DefTab.FCampos[1].FOperadorGpo, TOperGrupo::Sum);
    EXPECT_TRUE(DefTab.FCampos[1].FUsaGrupo);
    EXPECT_FALSE(DefTab.FCampos[3].FSelec);
    EXPECT_EQ(Error([&] { DefTab.CambiarDatosCampo(4, true, TOperGrupo::Nin, false); }), QStringLiteral("Argument out of range"));
    EXPECT_EQ(Error([&] { DefTab.CambiarDatosCampo(-1, true, TOperGrupo::Nin, false); }), QStringLiteral("Argument out of range"));
    EXPECT_EQ(static_cast<int>(TOperGrupo::Count), 4);
}

} // namespace
