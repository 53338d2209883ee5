// The migration's mapping tables: their shape, their rulings, their lookups in the
// order the drivers run them, and their target names in new databases.
#include <gtest/gtest.h>
#include <QSet>
#include <QStringList>
#include <memory>
#include "BasesNuevasPrueba.h"
#include "MapeosMigracion.h"

namespace {

QString T(QLatin1String s) { return QString(s); }

const TMigraCampos *Columna(const TMapeoMigracion &m, const char *pCampoDestino, int pintVez = 1)
{
    for (const TMigraCampos &c : m.Campos)
        if (c.CampoDestino == QLatin1String(pCampoDestino) && --pintVez == 0)
            return &c;
    return nullptr;
}

// Lookup words that are not relation keys.
const QSet<QString> PALABRAS_ESPECIALES{QStringLiteral("PAIS"),          QStringLiteral("ID_PRODUCTOS,ID_ALMACENES"),
                                        QStringLiteral("CatProductos"),  QStringLiteral("BuscaDiasProcura"),
                                        QStringLiteral("SeriesSoporteDetalle"), QStringLiteral("IDIMAGEN"),
                                        QStringLiteral("DivisaPredeterminada"), QStringLiteral("ID_EMPLEADO"),
                                        QStringLiteral("TABLAS_CAT_UNIDADES_HERRAMIENTAS")};
const QSet<QString> TABLAS_IMAGENES{QStringLiteral("Images_Act"), QStringLiteral("Images_Emp"),
                                    QStringLiteral("Images_Equ"), QStringLiteral("Images_Loc"),
                                    QStringLiteral("Images_Pro"), QStringLiteral("Images_Warranty")};

QString Llave(const QString &a, const QString &b) { return a + QLatin1Char('/') + b; }

// What the main driver hands over, in its order, with the fix-up mappings where their steps run.
QList<const TMapeoMigracion *> OrdenPrincipal()
{
    const auto m = MapeosFamilia(soQZ9);
    QList<const TMapeoMigracion *> orden;
    for (const TMapeoMigracion &x : m) {
        if (x.intNumero == 77)
            for (const TMapeoMigracion *fase :
                 {&MAPEO_NORUT_PENDIENTES_EQUIPOS, &MAPEO_NORUT_PENDIENTES_LOCALIZACIONES}) {
                const bool equipos = fase == &MAPEO_NORUT_PENDIENTES_EQUIPOS;
                orden << &MAPEO_NORUT_COMENTARIOS_PENDIENTES << fase << &MAPEO_NORUT_COMENTARIOS_HISTORICO
                      << (equipos ? &MAPEO_NORUT_HISTORICO_EQUIPOS : &MAPEO_NORUT_HISTORICO_LOCALIZACIONES)
                      << &MAPEO_NORUT_EXTRA << &MAPEO_NORUT_MEMO;
            }
        orden << &x;
        if (x.intNumero == 31)
            orden << &MAPEO_PADRES_PLANES;
        if (x.intNumero == 35)
            orden << &MAPEO_PADRES_LOCALIZACIONES;
        if (x.intNumero == 36)
            orden << &MAPEO_PADRES_EQUIPOS << &MAPEO_ACTUALIZA_EQUIPO;
        if (x.intNumero == 76)
            orden << &MAPEO_OPCIONES_QZ << &MAPEO_CAMPOS_CONCATENA;
    }
    return orden;
}

QList<const TMapeoMigracion *> Orden(TSistemaOrigen pFamilia)
{
    if (pFamilia == soQZ9)
        return OrdenPrincipal();
    QList<const TMapeoMigracion *> orden;
    for (const TMapeoMigracion &x : MapeosFamilia(pFamilia))
        orden << &x;
    if (pFamilia == soVRB9)
        orden << &MAPEO_OPCIONES_VRB;
    return orden;
}

// The relation rows that a driver writes itself before (or between) its copies.
QSet<QString> Semillas(TSistemaOrigen pFamilia)
{
    switch (pFamilia) {
    case soQZ9:
        return {Llave(QStringLiteral("Id_EquipmentType"), QStringLiteral("ID_CAT_EQU_TIPOEQU")),
                Llave(QStringLiteral("Id_EquipmentType"), QStringLiteral("ID_CAT_TIPO_ESPECIF")),
                Llave(QStringLiteral("Id_OriginFault"), QStringLiteral("ID_CAT_FALLA_ORIGEN")),
                Llave(QStringLiteral("Id_User"), QStringLiteral("ID_USUARIOS")),
                Llave(QStringLiteral("Id_Location"), QStringLiteral("ID_EQUIPO"))};
    case soKEB2:
        // The active flag is seeded; a missing classification is created with its relation row.
        return {Llave(QStringLiteral("ACTIVO"), QStringLiteral("ID_SIS_ESTADOS_REPTO_DWOR")),
                Llave(QStringLiteral("ID_CLASIFICACIONES"), QStringLiteral("ID_CAT_CLASIF1_REPUESTOS"))};
    default:
        return {};
    }
}

TEST(Mapeos, CountsAndColumnRowsOfEachFamily)
{
    const QList<QPair<TSistemaOrigen, QList<int>>> esperado{
        {soQZ9, {2, 2, 2,  2,  2,  2,  3,  3,  3,  3,  3,  17, 3,  5,  5,  2,  3,  2,  2,  6,
                 2, 3, 9,  2,  13, 7,  10, 13, 4,  6,  6,  2,  21, 6,  5,  26, 4,  4,  14, 14,
                 8, 24, 19, 19, 3, 3,  12, 12, 6,  10, 3,  10, 3,  10, 3,  10, 3,  10, 3,  10,
                 10, 3, 3, 3,  3,  3,  20, 20, 20, 20, 9,  10, 7,  16, 18, 16, 10, 10}},
        {soKEB2, {7, 3, 2, 3, 3, 8, 3, 2, 10, 2, 13, 3, 15, 14, 15, 14, 9}},
        {soDWOR1, {2, 10, 2, 2, 10, 3, 14, 6, 2, 3, 8, 3, 8}},
        {soVRB9, {3, 14, 3, 3, 17, 8, 8}}};
    int total = 0;
    for (const auto &[familia, filas] : esperado) {
        const auto mapeos = MapeosFamilia(familia);
        ASSERT_EQ(int(mapeos.size()), filas.size()) << int(familia);
        for (int i = 0; i < filas.size(); ++i) {
            EXPECT_EQ(mapeos[size_t(i)].intNumero, i + 1);
            EXPECT_EQ(mapeos[size_t(i)].Alto() + 1, filas[i]) << int(familia) << " mapping " << i + 1;
            total += int(mapeos[size_t(i)].Campos.size());
        }
    }
    EXPECT_EQ(total, 880);
    EXPECT_EQ(MapeosFamilia(TSistemaOrigen(9)).size(), 0u);
}

TEST(Mapeos, EntriesAsTheDriversUseThem)
{
    const auto qz = MapeosFamilia(soQZ9);
    const TMapeoMigracion &usuarios = qz[27];
    EXPECT_EQ(T(usuarios.Tabla.TablaOrigen), QStringLiteral("Users"));
    EXPECT_EQ(usuarios.Tabla.Clase, TClaseMigraTablas::UsuariosQZ);
    EXPECT_EQ(usuarios.Tabla.IDTablaDestino, 88);
    EXPECT_TRUE(usuarios.Tabla.EvitaDuplicados);
    EXPECT_EQ(usuarios.Tabla.DecripcionTraducida(), QStringLiteral("Migrando usuarios del sistema"));
    EXPECT_EQ(T(usuarios.Filtro),
              QStringLiteral("((Id_User > 1) AND (Id_Language = 'EN' OR Id_Language = 'PT' OR Id_Language = 'ES'))"));
    EXPECT_EQ(T(usuarios.Campos[4].CampoOrigen), QStringLiteral("SPasword"));
    EXPECT_EQ(MapeosFamilia(soVRB9)[1].Tabla.Clase, TClaseMigraTablas::UsuariosVrb);
    int otros = 0;
    for (TSistemaOrigen f : {soQZ9, soKEB2, soDWOR1, soVRB9})
        for (const TMapeoMigracion &m : MapeosFamilia(f))
            otros += m.Tabla.Clase == TClaseMigraTablas::Otra;
    EXPECT_EQ(otros, 78 + 17 + 13 + 7 - 2);

    // Wrappers, filters and the fixed description of the route work-order lines.
    EXPECT_EQ(qz[50].Envoltura, TEnvolturaMapeo::Lista);
    EXPECT_EQ(qz[8].Envoltura, TEnvolturaMapeo::SinIDs);
    EXPECT_EQ(T(qz[29].Filtro), QStringLiteral("Id_Equ_Plan = Id_Plan"));
    EXPECT_EQ(T(qz[30].Filtro), QStringLiteral("Id_Equ_Plan <> Id_Plan"));
    EXPECT_EQ(T(qz[34].Filtro), QStringLiteral("(Id_Location > 1000001)"));
    EXPECT_EQ(QString(qz[49].Filtro).arg(150).arg(250), QStringLiteral("((Id_Images >= 150) AND (Id_Images <= 250))"));
    EXPECT_EQ(T(qz[73].Filtro), QStringLiteral("(Id_TypeResource <> 2)"));
    EXPECT_EQ(T(MapeosFamilia(soDWOR1)[12].Filtro), QStringLiteral("UBICACION IN (1,2)"));
    EXPECT_TRUE(qz[76].Tabla.bolDecripcionFija);
    EXPECT_EQ(qz[77].Tabla.DecripcionTraducida(), QStringLiteral("strAsistCreaBD_MigrandoQZOtRut"));
    EXPECT_EQ(qz[70].Tabla.DecripcionTraducida(), QStringLiteral("Preparando la migración de las lecturas de equipos"));

    // A column row with every member set as listed.
    const TMigraCampos *fuera = Columna(qz[38], "ID_EQU_PADRE");
    ASSERT_TRUE(fuera);
    EXPECT_EQ(T(fuera->CampoOrigen), QStringLiteral("Id_Parent"));
    EXPECT_EQ(T(fuera->BuscaOrigen), QStringLiteral("Id_Equipment"));
    EXPECT_EQ(T(fuera->BuscaDestino), QStringLiteral("ID_EQUIPO"));
    EXPECT_EQ(T(fuera->ValorBusca), QStringLiteral("Id_Parent"));
    EXPECT_TRUE(fuera->PuedeNULL && fuera->IgnoraLogMenosUnoYCero);
    EXPECT_FALSE(fuera->Genera || fuera->EsBooleanSQL || fuera->NoInsertaSiVacio || fuera->CeroIgualANulo);
    const TMigraCampos *proced = Columna(qz[32], "ID_PROCED");
    ASSERT_TRUE(proced);
    EXPECT_EQ(T(proced->CampoOrigen), QStringLiteral("Desc_Procedure"));
    EXPECT_EQ(T(proced->ValorBusca), QStringLiteral("Id_Task"));
    const TMigraCampos *lista = Columna(qz[50], "ID_IMAGENES");
    ASSERT_TRUE(lista);
    EXPECT_EQ(T(lista->ValorBusca), QStringLiteral("Images_Equ"));
    EXPECT_EQ(T(lista->ValorInicial), QStringLiteral("_Serializado"));
    const TMigraCampos *grupo = Columna(qz[11], "GRUPO");
    ASSERT_TRUE(grupo);
    EXPECT_EQ(T(grupo->CampoOrigen), QStringLiteral("_ValorFijo"));
    EXPECT_TRUE(grupo->ValorInicial.isEmpty());
    const TMigraCampos *unidad = Columna(MapeosFamilia(soDWOR1)[2], "ID_CAT_UNIDADES_RPTOS_DWOR");
    ASSERT_TRUE(unidad);
    EXPECT_TRUE(unidad->Genera);
    EXPECT_EQ(T(unidad->BuscaOrigen), QStringLiteral("TABLAS_CAT_UNIDADES_HERRAMIENTAS"));
    const TMigraCampos *costo = Columna(MapeosFamilia(soDWOR1)[6], "COSTOT_ENTRADA");
    ASSERT_TRUE(costo);
    EXPECT_EQ(T(costo->BuscaOrigen), QStringLiteral("EXISTENCIAS_TOTALES,PRECIO"));
    EXPECT_TRUE(costo->BuscaDestino.isEmpty());
    for (TSistemaOrigen f : {soQZ9, soKEB2, soDWOR1, soVRB9})
        for (const TMapeoMigracion &m : MapeosFamilia(f)) {
            EXPECT_TRUE(m.Campos[0].Genera || !m.Campos[0].BuscaDestino.isEmpty()
                        || m.Campos[0].CampoOrigen == QLatin1String("_ValorFijo")
                        || m.Tabla.IDTablaDestino == 0)
                << T(m.Tabla.TablaOrigen).toStdString();
            EXPECT_EQ(m.Tabla.IDTablaDestino != 0, m.Envoltura == TEnvolturaMapeo::ConIDs)
                << T(m.Tabla.TablaOrigen).toStdString() << " " << m.intNumero;
            for (const TMigraCampos &c : m.Campos)
                EXPECT_FALSE(c.CeroIgualANulo);
        }
}

TEST(Mapeos, OldSpellingsStand)
{
    QSet<QString> origen;
    for (const TMapeoMigracion *m : Orden(soQZ9) + Orden(soKEB2) + Orden(soDWOR1) + Orden(soVRB9)) {
        origen << T(m->Tabla.TablaOrigen);
        for (const TMigraCampos &c : m->Campos)
            origen << T(c.CampoOrigen) << T(c.ValorInicial);
    }
    for (const char *s : {"Histrory_Readings", "SPasword", "TELEFONO_DIRECTO,EXTENCION", "PlanRoth", "Frecuency",
                          "ActuallyReadin", "SSL_VerDepht", "Coments", "History_Warranty_ReadDuratUnit"})
        EXPECT_TRUE(origen.contains(QString::fromLatin1(s))) << s;
    bool final = false;
    for (const TOpcConfig &o : OPCIONES_QZ)
        final |= o.LlaveOrig == QLatin1String("FechaFinalalPeriodo");
    EXPECT_TRUE(final);
}

TEST(Mapeos, RulingsOnTheData)
{
    const auto qz = MapeosFamilia(soQZ9);
    // The inventory logo counter.
    EXPECT_EQ(MapeosFamilia(soKEB2)[4].Tabla.IDTablaDestino, 31);
    // Request e-mails find their users.
    const TMigraCampos *usuario = Columna(MapeosFamilia(soVRB9)[2], "ID_USUARIO");
    ASSERT_TRUE(usuario);
    EXPECT_EQ(T(usuario->BuscaDestino), QStringLiteral("ID_USUARIOS"));
    // The out-of-service link keeps the old id in both passes.
    for (const TMigraCampos *c : {Columna(qz[35], "ID_EQU_FUERA_SERV"), Columna(MAPEO_ACTUALIZA_EQUIPO, "ID_EQU_FUERA_SERV")}) {
        ASSERT_TRUE(c);
        EXPECT_TRUE(c->BuscaOrigen.isEmpty() && c->BuscaDestino.isEmpty());
    }
    // The update pass translates the equipment type.
    const TMigraCampos *tipo = Columna(MAPEO_ACTUALIZA_EQUIPO, "ID_CAT_EQU_TIPOEQU");
    ASSERT_TRUE(tipo);
    EXPECT_EQ(Llave(T(tipo->BuscaOrigen), T(tipo->BuscaDestino)),
              QStringLiteral("Id_EquipmentType/ID_CAT_EQU_TIPOEQU"));
    // The root location's history and non-routine tasks are copied.
    EXPECT_EQ(T(qz[39].Filtro), QStringLiteral("(Id_EquipBuilding >= 1000001)"));
    EXPECT_EQ(T(MAPEO_NORUT_PENDIENTES_LOCALIZACIONES.Filtro),
              QStringLiteral("(Id_OtMaster IS NULL) AND (Id_EquipBuilding >= 1000001)"));
    EXPECT_EQ(T(MAPEO_NORUT_HISTORICO_LOCALIZACIONES.Filtro), QStringLiteral("(Id_EquipBuilding >= 1000001)"));
    // Pending tasks keep their long descriptions.
    const TMapeoMigracion &gemelo = MAPEO_NORUT_COMENTARIOS_PENDIENTES;
    EXPECT_EQ(T(gemelo.Tabla.TablaDestino), QStringLiteral("COMENTARIO"));
    EXPECT_EQ(gemelo.Tabla.IDTablaDestino, 22);
    ASSERT_EQ(gemelo.Campos.size(), 2u);
    EXPECT_EQ(T(gemelo.Campos[0].CampoOrigen), QStringLiteral("Id_OtherTaskToDo"));
    EXPECT_TRUE(gemelo.Campos[0].Genera);
    EXPECT_EQ(T(gemelo.Campos[1].CampoDestino), QStringLiteral("DESCL"));
    EXPECT_TRUE(gemelo.Campos[1].NoInsertaSiVacio);
}

TEST(Mapeos, FixUpMappings)
{
    EXPECT_EQ(MAPEO_NORUT_PENDIENTES_EQUIPOS.Campos.size(), 22u);
    EXPECT_EQ(MAPEO_NORUT_HISTORICO_EQUIPOS.Campos.size(), 29u);
    EXPECT_EQ(MAPEO_NORUT_EXTRA.Campos.size(), 17u);
    EXPECT_EQ(MAPEO_NORUT_MEMO.Campos.size(), 3u);
    EXPECT_TRUE(MAPEO_NORUT_MEMO.Tabla.EvitaDuplicados);
    EXPECT_EQ(MAPEO_ACTUALIZA_EQUIPO.Campos.size(), 7u);
    EXPECT_EQ(MAPEO_CAMPOS_CONCATENA.Alto(), -1);
    EXPECT_EQ(T(MAPEO_CAMPOS_CONCATENA.Filtro), QStringLiteral("(Id_Language IN ('EN','ES','PT'))"));
    // The phases differ only in the location lookup of the equipment column.
    for (const auto &[equ, loc] : {std::pair{&MAPEO_NORUT_PENDIENTES_EQUIPOS, &MAPEO_NORUT_PENDIENTES_LOCALIZACIONES},
                                   std::pair{&MAPEO_NORUT_HISTORICO_EQUIPOS, &MAPEO_NORUT_HISTORICO_LOCALIZACIONES}}) {
        ASSERT_EQ(equ->Campos.size(), loc->Campos.size());
        for (size_t i = 0; i < equ->Campos.size(); ++i) {
            const bool equipo = equ->Campos[i].CampoDestino == QLatin1String("ID_EQUIPO");
            EXPECT_EQ(T(equ->Campos[i].BuscaOrigen), equipo ? QStringLiteral("Id_Equipment") : T(loc->Campos[i].BuscaOrigen));
            if (equipo) {
                EXPECT_EQ(T(loc->Campos[i].BuscaOrigen), QStringLiteral("Id_Location"));
            }
        }
    }
    // The history rows: the first twenty columns of the pending tasks with their own id and comment.
    for (size_t i = 0; i < 20; ++i) {
        if (i != 0 && i != 5) {
            EXPECT_EQ(T(MAPEO_NORUT_HISTORICO_EQUIPOS.Campos[i].CampoDestino),
                      T(MAPEO_NORUT_PENDIENTES_EQUIPOS.Campos[i].CampoDestino));
        }
    }
    EXPECT_EQ(T(MAPEO_NORUT_HISTORICO_EQUIPOS.Campos[20].CampoOrigen), QStringLiteral("StatusTask"));
    EXPECT_EQ(T(MAPEO_NORUT_HISTORICO_EQUIPOS.Campos[28].ValorInicial), QStringLiteral("-111"));

    // Option pairs: each pair in the three languages, in order.
    ASSERT_EQ(OPCIONES_QZ.size(), 54u);
    for (size_t i = 0; i < OPCIONES_QZ.size(); ++i) {
        EXPECT_EQ(OPCIONES_QZ[i].LengDest, int(i % 3) + 1);
        EXPECT_EQ(T(OPCIONES_QZ[i].LengOrig), QStringList({"EN", "ES", "PT"})[int(i % 3)]);
    }
    EXPECT_EQ(T(OPCIONES_QZ[45].LlaveOrig), QStringLiteral("PrimerDiaSemanaInd"));
    EXPECT_EQ(T(OPCIONES_QZ[45].LlaveDest), QStringLiteral("OT_DIA_SEMANA"));
    ASSERT_EQ(OPCIONES_VRB.size(), 6u);
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(T(OPCIONES_VRB[i].GrupoOrig), QStringLiteral("COMPANY"));
        EXPECT_EQ(T(OPCIONES_VRB[i].GrupoDest), T(OPCIONES_QZ[48 + i].GrupoDest));
        EXPECT_EQ(T(OPCIONES_VRB[i].LlaveDest), T(OPCIONES_QZ[48 + i].LlaveDest));
    }
    EXPECT_EQ(T(ORIGENES_FALLA[2].Anterior), QStringLiteral("Otro 3"));
    EXPECT_EQ(T(ORIGENES_FALLA[2].Nuevo), QStringLiteral("Otro 03"));
}

// Every relation key a mapping looks up has been recorded before, by a generated id
// of an earlier mapping (or of an earlier column of the same one) or by the driver.
TEST(Mapeos, LookupKeysAreRecordedBeforeUse)
{
    for (TSistemaOrigen familia : {soQZ9, soKEB2, soDWOR1, soVRB9}) {
        QSet<QString> registradas = Semillas(familia);
        for (const TMapeoMigracion *m : Orden(familia)) {
            const QString origen = T(m->Tabla.TablaOrigen);
            for (const TMigraCampos &c : m->Campos) {
                const QString bo = T(c.BuscaOrigen), bd = T(c.BuscaDestino);
                if (c.Genera) {
                    registradas << Llave(TABLAS_IMAGENES.contains(origen) ? origen : T(c.CampoOrigen), T(c.CampoDestino));
                    continue;
                }
                if (bd.isEmpty() || PALABRAS_ESPECIALES.contains(bo))
                    continue;
                QString llave = Llave(bo, bd);
                if (bo == QLatin1String("Id_Images"))
                    llave = Llave(T(c.ValorBusca), bd);
                EXPECT_TRUE(registradas.contains(llave))
                    << int(familia) << " " << origen.toStdString() << "-" << T(m->Tabla.TablaDestino).toStdString()
                    << " (" << m->intNumero << "): " << llave.toStdString();
                EXPECT_FALSE(c.ValorBusca.isEmpty()) << llave.toStdString();
            }
        }
    }
}

// New databases of the four families, made once.
class MapeosEnBasesNuevas : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        for (TTipoPadre f : {fQZ, fKEB, fDWO, fVrbQZ})
            Bases[f] = std::make_shared<TBaseNuevaPrueba>(f);
    }
    static void TearDownTestSuite() { Bases.clear(); }

    static QMap<TTipoPadre, std::shared_ptr<TBaseNuevaPrueba>> Bases;

    static TTipoPadre FamiliaNueva(TSistemaOrigen pOrigen)
    {
        switch (pOrigen) {
        case soKEB2: return fKEB;
        case soDWOR1: return fDWO;
        case soVRB9: return fVrbQZ;
        default: return fQZ;
        }
    }
};

QMap<TTipoPadre, std::shared_ptr<TBaseNuevaPrueba>> MapeosEnBasesNuevas::Bases;

TEST_F(MapeosEnBasesNuevas, EveryTargetColumnExists)
{
    for (TSistemaOrigen familia : {soQZ9, soKEB2, soDWOR1, soVRB9}) {
        const TBaseNuevaPrueba &base = *Bases[FamiliaNueva(familia)];
        QSet<QString> tablas;
        for (const QString &c : base.Columnas())
            tablas << c.section(QLatin1Char('.'), 0, 0);
        for (const TMapeoMigracion *m : Orden(familia)) {
            const QString tabla = T(m->Tabla.TablaDestino);
            EXPECT_TRUE(tablas.contains(tabla)) << tabla.toStdString();
            for (const TMigraCampos &c : m->Campos)
                EXPECT_TRUE(base.Columnas().contains(tabla + QLatin1Char('.') + T(c.CampoDestino)))
                    << int(familia) << " " << m->intNumero << " " << tabla.toStdString() << "."
                    << T(c.CampoDestino).toStdString();
        }
    }
}

TEST_F(MapeosEnBasesNuevas, EveryFolioNamesItsTable)
{
    QStringList excepciones;
    for (TSistemaOrigen familia : {soQZ9, soKEB2, soDWOR1, soVRB9}) {
        const TBaseNuevaPrueba &base = *Bases[FamiliaNueva(familia)];
        for (const TMapeoMigracion *m : Orden(familia)) {
            const int folio = m->Tabla.IDTablaDestino;
            if (folio == 0)
                continue;
            const QString tabla = T(m->Tabla.TablaDestino);
            ASSERT_TRUE(base.Folios().contains(folio)) << folio;
            if (base.Folios().value(folio) != tabla)
                excepciones << QStringLiteral("%1 %2 %3").arg(folio).arg(tabla, base.Folios().value(folio));
        }
    }
    excepciones.removeDuplicates();
    EXPECT_EQ(excepciones, QStringList({QStringLiteral("89 EQUIPO LOCALIZA"), QStringLiteral("51 PREVENTIVO_TEMP PREVENTIVO")}));
}

} // namespace
