// The main family's rows run on embedded Firebird and on MariaDB, into tables
// made from the schema listing, until the structure scripts and the runner
// can build a whole database.
#include <gtest/gtest.h>
#include <QDate>
#include <QSqlError>
#include <QSqlQuery>
#include <memory>
#include "QZPruebas.h"
#include "ScriptPrueba.h"
#include "modConstLogin.h"
#include "modFiltrosSP3.h"
#include "modPaquetesQZ.h"
#include "modScriptsQZ.h"

namespace {

// One run of the test: the engine and the active language. The number of catalogue rows expected
// depends on the language.
struct TCaso
{
    const char *motor; // "fb" or "maria"
    const char *idioma;
};

class FilasQZMotores : public ::testing::TestWithParam<TCaso>
{
protected:
    void SetUp() override
    {
        // The script functions take no language argument, so the global setting has to be changed
        // before they are called. TearDown puts the old value back for the other tests.
        FustIdiomaAnterior = gDatConfLogIn.ustIdiomaActivo;
        gDatConfLogIn.ustIdiomaActivo = QString::fromLatin1(GetParam().idioma);
        FbolMaria = QLatin1String(GetParam().motor) == QLatin1String("maria");
        if (FbolMaria) {
            FMaria = std::make_unique<TMariaTemporal>(QStringLiteral("filasqz"));
            Fdb = FMaria->Db();
        } else {
            FFb = std::make_unique<TFbTemporal>();
            Fdb = FFb->Db();
        }
    }
    void TearDown() override { gDatConfLogIn.ustIdiomaActivo = FustIdiomaAnterior; }

    // Gives the first column of the first row. A failed query or an empty result marks the test as
    // failed but doesn't stop it. The caller then gets an invalid value, which reads as 0 or as an
    // empty text.
    QVariant Valor(const QString &pustSQL)
    {
        QSqlQuery q(Fdb);
        if (!q.exec(pustSQL) || !q.next()) {
            ADD_FAILURE() << pustSQL.toStdString() << ": " << q.lastError().text().toStdString();
            return {};
        }
        return q.value(0);
    }
    qint64 Numero(const QString &pustSQL) { return Valor(pustSQL).toLongLong(); }
    qint64 Contador(int pintFolio)
    {
        return Numero(QStringLiteral("SELECT ACTUAL_TABLA_FOLIOS FROM SIS_TABLA_FOLIOS WHERE ID_SIS_TABLA_FOLIOS = %1").arg(pintFolio));
    }

    bool FbolMaria = false;
    QString FustIdiomaAnterior;
    std::unique_ptr<TMariaTemporal> FMaria;
    std::unique_ptr<TFbTemporal> FFb;
    // Declared after the owners of the temporary databases, so this handle is destroyed before
    // they are.
    QSqlDatabase Fdb;
};

} // namespace

TEST_P(FilasQZMotores, NuevaBaseConTodasLasFilas)
{
    // The password holds a quote, a backslash followed by "n" and a letter outside ASCII. It comes
    // back unchanged only if SQL quoting, the backslash doubling on MariaDB and the character
    // encoding all work.
    const QString ustContrasenia = QStringLiteral("Ad'm\\n1Ñ");
    // Has to exist before the scripts are built and stay alive while the test runs.
    TAjustesPrueba ajustes(ustContrasenia);
    ASSERT_NO_THROW(CreaTablasFilasQZ(Fdb, FbolMaria));
    // Only the third part of the rows depends on the engine. The parts are joined before being
    // cut, so their statements keep this order.
    const int intMotor = FbolMaria ? 5 : 2;
    const QStringList lstSentencias =
        SentenciasScript(ScriptDatosQZ1() + ScriptDatosQZ2() + ScriptDatosQZ3(intMotor) + ScriptDatosQZ4());
    QString ustError;
    ASSERT_TRUE(EjecutaSentencias(Fdb, lstSentencias, FbolMaria, ustError)) << ustError.toStdString();

    const QString ustIdioma = QString::fromLatin1(GetParam().idioma);
    // With language "3" both flags are false, and the last number in the choices below applies.
    const bool bolEs = ustIdioma == QLatin1String("2"), bolEn = ustIdioma == QLatin1String("1");

    EXPECT_EQ(Numero(QStringLiteral("SELECT COUNT(*) FROM SIS_TABLA_FOLIOS")), 94);
    EXPECT_EQ(Numero(QStringLiteral("SELECT COUNT(*) FROM SIS_TABLA_FOLIOS WHERE MAXIMO_TABLA_FOLIOS = 999999999999999999")), 15);
    EXPECT_EQ(Numero(QStringLiteral("SELECT COUNT(*) FROM SIS_TABLA_FOLIOS WHERE MAXIMO_TABLA_FOLIOS = 9999")), 28);
    // One row per country and language: 237 codes x 3 languages = 711.
    EXPECT_EQ(Numero(QStringLiteral("SELECT COUNT(*) FROM SIS_PAIS")), 711);
    EXPECT_EQ(Numero(QStringLiteral("SELECT COUNT(DISTINCT CODIGO) FROM SIS_PAIS")), 237);
    // The blank at the end belongs to the stored name and must not be trimmed.
    EXPECT_EQ(Valor(QStringLiteral("SELECT DESC_PAIS FROM SIS_PAIS WHERE ID_SIS_PAIS = 173 AND ID_SIS_IDIOMA = 3")).toString(),
              QStringLiteral("PAQUISTÃO "));
    EXPECT_EQ(Valor(QStringLiteral("SELECT DESC_SIS_TIPOS_USUARIO FROM SIS_TIPOS_USUARIO WHERE ID_SIS_TIPOS_USUARIO = 2 AND ID_SIS_IDIOMA = 3")).toString(),
              QStringLiteral("Usuário"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT SIMBOLO1 FROM SIS_SIMBOLO WHERE ID_SIS_SIMBOLO = 1")).toString(), QStringLiteral(" "));

    // packs: every key of the build, counter one past the last pack
    EXPECT_EQ(Numero(QStringLiteral("SELECT COUNT(*) FROM SP_QZ")), PAQUETES_QZ);
    // Pack ids start at 1 and the array at 0, hence n - 1.
    for (int n = 1; n <= PAQUETES_QZ; ++n)
        EXPECT_EQ(Valor(QStringLiteral("SELECT CLAVE_SP_QZ FROM SP_QZ WHERE ID_SP_QZ = %1").arg(n)).toString(),
                  QString::fromLatin1(ARR_PAQUETES_QZ[n - 1]));
    EXPECT_EQ(Valor(QStringLiteral("SELECT FC_SP_QZ FROM SP_QZ WHERE ID_SP_QZ = 1")).toDate(), QDate(2018, 11, 30));
    // This pack carries the day of the run, while the first one has a fixed date.
    EXPECT_EQ(Valor(QStringLiteral("SELECT FC_SP_QZ FROM SP_QZ WHERE ID_SP_QZ = 16")).toDate(), QDate::currentDate());

    // administrator, stored as the login compares it
    EXPECT_EQ(Valor(QStringLiteral("SELECT CONTRASENA_USUARIOS FROM USUARIOS WHERE ID_USUARIOS = 1")).toString(), ustContrasenia);
    EXPECT_TRUE(Valor(QStringLiteral("SELECT COUNT(*) FROM USUARIOS WHERE ID_USUARIOS = 2 AND CONTRASENA_USUARIOS IS NULL")).toInt() == 1);

    // one backslash on every engine
    for (const char *sql : {"SELECT NOMBRE_IMAGEN FROM IMAGENES WHERE ID_IMAGENES = 1", "SELECT NOMBRE_ADJUNTO FROM ADJUNTOS WHERE ID_ADJUNTOS = 1",
                            "SELECT CONCATENA FROM EQUIPO WHERE ID_EQUIPO = 1000001", "SELECT LOCALIZACION FROM EQUIPO WHERE ID_EQUIPO = 1000001"})
        EXPECT_EQ(Valor(QString::fromLatin1(sql)).toString(), QStringLiteral("\\")) << sql;
    // The blank before the second comma is part of the value.
    EXPECT_EQ(Valor(QStringLiteral("SELECT RUTA_IDS_LOCALIZACION FROM EQUIPO")).toString(), QStringLiteral(",1000001 ,"));

    EXPECT_EQ(Numero(QStringLiteral("SELECT COUNT(*) FROM CAT_FALLA_ORIGEN")), 93);
    EXPECT_EQ(Numero(QStringLiteral("SELECT COUNT(*) FROM SIS_ARBOL_CAT_AUXILIARES")), 72);
    EXPECT_EQ(Numero(QStringLiteral("SELECT COUNT(*) FROM USUARIO_PERMISOS")), 117);
    EXPECT_EQ(Numero(QStringLiteral("SELECT COUNT(*) FROM SIS_PROGRAMA_MODULOS")), 117);
    EXPECT_EQ(Numero(QStringLiteral("SELECT COUNT(*) FROM CAT_EQU_TIPOEQU")), bolEs ? 312 : (bolEn ? 81 : 3));
    EXPECT_EQ(Numero(QStringLiteral("SELECT COUNT(*) FROM CAT_FALLA_TIPO")), bolEs ? 177 : (bolEn ? 139 : 0));
    EXPECT_EQ(Numero(QStringLiteral("SELECT COUNT(*) FROM IMAGENES")), bolEs || bolEn ? 8 : 1);
    EXPECT_EQ(Numero(QStringLiteral("SELECT COUNT(*) FROM CAT_MO_TIPOHR")), bolEs || bolEn ? 10 : 0);

    // charts and their saved filters
    EXPECT_EQ(Numero(QStringLiteral("SELECT COUNT(*) FROM GRAFICAS_PERS")), bolEs || bolEn ? 12 : 0);
    if (bolEs || bolEn) {
        const QList<QByteArray> lstFiltros = FiltrosSP3();
        // The ids of the charts with a saved filter, in the order of FiltrosSP3. That is also the
        // order in which the filters are bound, so a swap would show in the comparison below.
        const int intIds[3] = {3, 5, 6};
        for (int i = 0; i < 3; ++i) {
            const QByteArray bytFiltro =
                Valor(QStringLiteral("SELECT FILTRO FROM GRAFICAS_PERS WHERE ID_GRAFICAS_PERS = %1").arg(intIds[i])).toByteArray();
            // Size and beginning are compared first, so that a failure tells a shortened or
            // re-encoded filter from one that merely belongs to another chart.
            EXPECT_EQ(bytFiltro.size(), lstFiltros[i].size()) << intIds[i];
            EXPECT_TRUE(bytFiltro.startsWith("TPF0"));
            EXPECT_EQ(bytFiltro, lstFiltros[i]);
        }
        // Of the 12 charts 3 have a filter, which leaves 9 without.
        EXPECT_EQ(Numero(QStringLiteral("SELECT COUNT(*) FROM GRAFICAS_PERS WHERE FILTRO IS NULL")), 9);
        EXPECT_EQ(Valor(QStringLiteral("SELECT COMENT_GRAF2 FROM GRAFICAS_PERS WHERE ID_GRAFICAS_PERS = 3")).toString(),
                  QStringLiteral("Filtro: (Prioridad del equipo = 'Alta')"));
    }

    // every counter holds the highest id written into its table
    QSet<QString> setTablas;
    {
        QSqlQuery q(Fdb);
        ASSERT_TRUE(q.exec(QStringLiteral("SELECT NOMBRE_TAB_SIS_TABLA_FOLIOS FROM SIS_TABLA_FOLIOS")));
        while (q.next())
            setTablas.insert(q.value(0).toString());
    }
    // Counters whose expected value isn't taken from the highest id in their table, by counter id.
    // An entry here wins over that calculation. Folio 90 is the pack counter, one past the last
    // pack. Languages other than "1" and "2" need five more entries.
    QMap<int, qint64> mapEsperado = {{81, 0}, {32, 0}, {89, 1000001}, {90, 17}};
    if (!bolEs && !bolEn)
        mapEsperado.insert({{16, 10}, {37, 8}, {1, 8}, {91, 12}, {9, 1}});
    QSqlQuery q(Fdb);
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT ID_SIS_TABLA_FOLIOS, NOMBRE_TAB_SIS_TABLA_FOLIOS, CAMPO_ID_SIS_TABLA_FOLIOS, "
                                      "ACTUAL_TABLA_FOLIOS FROM SIS_TABLA_FOLIOS ORDER BY ID_SIS_TABLA_FOLIOS")));
    // Tables that can be asked for their highest id. A counter whose table isn't named here, and
    // which has no entry in the map, is expected to be 0. A table that the rows begin to fill
    // therefore has to be added to this set.
    const QSet<QString> setCreadas = {
        QStringLiteral("SIS_ACC_HABIL"), QStringLiteral("SIS_ACT_PERIODO"), QStringLiteral("SIS_CAMPO_TIPO"), QStringLiteral("SIS_DATO_STAT"),
        QStringLiteral("SIS_DIA"), QStringLiteral("SIS_EQU_CONCAT"), QStringLiteral("SIS_EQU_STAT"), QStringLiteral("SIS_EQU_TIPO"),
        QStringLiteral("SIS_GAR_STAT"), QStringLiteral("SIS_GAR_TIPO"), QStringLiteral("SIS_IDIOMA"), QStringLiteral("SIS_MANT_TIPO"),
        QStringLiteral("SIS_OT_PERIODO"), QStringLiteral("SIS_OT_STAT"), QStringLiteral("SIS_OT_TIPO"), QStringLiteral("SIS_PARO_TIPO"),
        QStringLiteral("SIS_PRIORIDAD"), QStringLiteral("SIS_RECU_TIPO"), QStringLiteral("SIS_REGIMEN"), QStringLiteral("SIS_SIMBOLO"),
        QStringLiteral("SIS_PAIS"), QStringLiteral("SIS_TIPOS_USUARIO"), QStringLiteral("USUARIOS"), QStringLiteral("USUARIO_GRUPOS_PERMISO"),
        QStringLiteral("SIS_PROGRAMA_MODULOS"), QStringLiteral("USUARIO_PERMISOS"), QStringLiteral("CAT_FALLA_ORIGEN"),
        QStringLiteral("CAT_MO_TIPOHR"), QStringLiteral("IMAGENES"), QStringLiteral("ADJUNTOS"), QStringLiteral("SIS_ARBOL_CAT_AUXILIARES"),
        QStringLiteral("CAT_EQU_TIPOEQU"), QStringLiteral("EQUIPO"), QStringLiteral("SIS_RUT_STAT"), QStringLiteral("SIS_TIPO_PROCESO"),
        QStringLiteral("SIS_PROGRAMA_GRUPOS"), QStringLiteral("SP_QZ"), QStringLiteral("GRAFICAS_PERS"), QStringLiteral("CAT_FALLA_TIPO"),
        QStringLiteral("SIS_TABLA_FOLIOS")};
    int intRevisadas = 0;
    // Numero runs its own query on the same connection, so the position of q isn't disturbed.
    // COALESCE turns the missing maximum of an empty table into 0.
    while (q.next()) {
        const int intFolio = q.value(0).toInt();
        const QString ustTabla = q.value(1).toString();
        qint64 intEsperado = 0; // tables this script does not fill keep 0
        if (mapEsperado.contains(intFolio))
            intEsperado = mapEsperado.value(intFolio);
        else if (setCreadas.contains(ustTabla))
            intEsperado = Numero(QStringLiteral("SELECT COALESCE(MAX(%1), 0) FROM %2").arg(q.value(2).toString(), ustTabla));
        EXPECT_EQ(q.value(3).toLongLong(), intEsperado) << intFolio << " " << ustTabla.toStdString();
        ++intRevisadas;
    }
    // Without this count, a result with no rows would skip the loop and pass unnoticed.
    EXPECT_EQ(intRevisadas, 94);
    EXPECT_EQ(Contador(72), 237);
    // Fixed numbers as a second check: the loop compares counters mostly with the tables
    // themselves, so a script that lost rows and lowered the counter to match would still pass
    // there.
    EXPECT_EQ(Contador(9), bolEs ? 103 : (bolEn ? 26 : 1));
    EXPECT_EQ(Contador(11), bolEs ? 177 : (bolEn ? 139 : 0));
}

INSTANTIATE_TEST_SUITE_P(Motores, FilasQZMotores,
                         ::testing::Values(TCaso{"fb", "1"}, TCaso{"fb", "2"}, TCaso{"fb", "3"}, TCaso{"maria", "1"},
                                           TCaso{"maria", "2"}, TCaso{"maria", "3"}),
                         [](const ::testing::TestParamInfo<TCaso> &i) {
                             // Gives names such as fb_1 or maria_3. They must be unique within the
                             // suite, which holds as long as no pair of engine and language is
                             // repeated.
                             return std::string(i.param.motor) + "_" + i.param.idioma;
                         });
