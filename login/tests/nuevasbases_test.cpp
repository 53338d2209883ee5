// Whole new databases of every family (structure, rows, options), assembled by
// ObtieneScriptNuevaBD and built through the script runner on embedded Firebird
// and on MariaDB, and what the rows must leave in them.
#include <gtest/gtest.h>
#include <QDate>
#include <QSettings>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <memory>
#include "QZError.h"
#include "QZPruebas.h"
#include "QZTablaPrueba.h"
#include "QZSettings.h"
#include "modConstLogin.h"
#include "modDatos.h"
#include "modDatosAsistenteCrearBD.h"
#include "modFiltrosSP3.h"
#include "modPaquetesQZ.h"
#include "modScriptsKEB.h"
#include "modScriptsKEBTablas.h"
#include "modScriptsNuevaBD.h"
#include "modScriptsQZ.h"

namespace {

// Initial administrator passwords of the settings, each with a quote and a backslash.
const QString USTR_CONTRASENIA_QZ = QStringLiteral("Ad'm\\1Ñ");
// The text is 11 characters long, so 53 "x" are added to reach 64. That is the longest length
// these tests accept for this family: 65 characters are refused in
// TooLongIsRefusedBeforeTheScriptRuns. The ñ takes two bytes in UTF-8, so a width counted in bytes
// would already be exceeded here.
const QString USTR_CONTRASENIA_KEB = QStringLiteral("Ad'min\\QZ ñ").leftJustified(64, QLatin1Char('x'));

// The script of a new database with rows, as the setup asks the assembler for it.
TListaScript ScriptNuevaBase(TTipoPadre pFamilia, int pintMotor, const QString &pustNombre)
{
    TListaScript script;
    QString error;
    // A false return carries its reason in error. Turning it into an exception lets the callers
    // take the script by value and lets the password test expect the refusal with EXPECT_THROW.
    if (!ObtieneScriptNuevaBD(pFamilia, pintMotor, pustNombre, true, script, false, error))
        throw EQZError(error);
    return script;
}

// Installation settings on a temporary file with both initial passwords.
class TAjustes
{
public:
    // FDir is a member, so the directory exists before this body runs and the file path can be
    // built from it at once.
    TAjustes(const QString &pustQZ, const QString &pustKEB)
    {
        const QString ruta = FDir.filePath(QStringLiteral("QZInstalacion.ini"));
        {
            // The inner block matters: QSettings writes its pending values when destroyed, so the
            // file is complete before its path is handed to TQZInstalacion.
            QSettings s(ruta, QSettings::IniFormat);
            s.setValue(QString::fromLatin1(CLAVE_CONTRASENIA_ADMIN_QZ), pustQZ);
            s.setValue(QString::fromLatin1(CLAVE_CONTRASENIA_ADMIN_KEB), pustKEB);
        }
        TQZInstalacion::AsignaRutaArchivo(ruta);
    }
    // A destructor's body runs before its members are destroyed, so the path is reset while the
    // temporary file still exists and no later code is left pointing at a deleted directory.
    ~TAjustes() { TQZInstalacion::AsignaRutaArchivo({}); }

private:
    QTemporaryDir FDir;
};

// One parameter set of the suites: the engine, the family to assemble and the text placed in the
// global active language. The name becomes the suffix of the test's name.
struct TCaso
{
    const char *nombre;
    bool maria;
    TTipoPadre familia;
    const char *idioma;
};

// Google Test finds this by argument lookup, so a failing case is reported by its name instead of
// as a dump of the structure's bytes.
void PrintTo(const TCaso &c, std::ostream *os) { *os << c.nombre; }

// Gives each test a fresh empty database on the engine of its parameter. Crea fills it through a
// TfrmModDatos, and the reading helpers then query it through the separate connection returned by
// Db.
class NuevaBase : public ::testing::TestWithParam<TCaso>
{
protected:
    void SetUp() override
    {
        // The active language is global to the process. It is kept here and put back in TearDown
        // so that one case cannot change the language of the tests after it.
        FustIdioma = gDatConfLogIn.ustIdiomaActivo;
        gDatConfLogIn.ustIdiomaActivo = QString::fromLatin1(GetParam().idioma);
        // Exactly one of FFb and FMaria is set. The other helpers rely on that and take a null FFb
        // to mean MariaDB.
        if (GetParam().maria) {
            FMaria = std::make_unique<TMariaTemporal>(QStringLiteral("nuevas"));
            FintMotor = INT_PRV_BD_MARIA;
        } else {
            FFb = std::make_unique<TFbTemporal>();
            FintMotor = INT_PRV_BD_FIREBI;
        }
    }
    void TearDown() override { gDatConfLogIn.ustIdiomaActivo = FustIdioma; }

    QSqlDatabase Db() { return FFb ? FFb->Db() : FMaria->Db(); }

    // Opens m on the test's own database. For Firebird there is no server or password, and the
    // path loses its last four characters, so /tmp/x.fdb would be passed as /tmp/x. For MariaDB
    // the server is passed as host:port.
    bool Abre(TfrmModDatos &m, QString &error)
    {
        return FFb ? m.AbreConx({}, FFb->Ruta().chopped(4), QStringLiteral("SYSDBA"), {}, FintMotor, error)
                   : m.AbreConx(QStringLiteral("%1:%2").arg(FMaria->Servidor().host).arg(FMaria->Servidor().port),
                                FMaria->Base(), FMaria->Servidor().user, FMaria->Servidor().password, FintMotor, error);
    }

    // Builds the whole database through the runner; false on the first failure.
    bool Crea(TQZDataSet *pFiltros = nullptr)
    {
        // The script is assembled before any connection is opened, so a refusal throws here with
        // the database still untouched.
        const TListaScript script = ScriptNuevaBase(GetParam().familia, FintMotor, QStringLiteral("planta-1"));
        TfrmModDatos m;
        QString error;
        if (!Abre(m, error)) {
            // The ASSERT macros return without a value and cannot be used in a function returning
            // bool, so the failure is recorded by hand and the caller stops on the false result.
            ADD_FAILURE() << error.toStdString();
            return false;
        }
        // The saved filters are an extra argument that the main family's test supplies. Without
        // them the shorter overload is called.
        const bool bien = pFiltros ? EjecutaScriptNuevaBD(m, script, GetParam().familia, *pFiltros)
                                   : EjecutaScriptNuevaBD(m, script, GetParam().familia);
        m.CierraConexiones();
        // A true result is not enough: a build that left any message in the sink fails too, and
        // the failure shows the text of those messages.
        EXPECT_TRUE(FSink.Mensajes().isEmpty()) << FSink.Contenidos().join(QLatin1Char('\n')).toStdString();
        return bien;
    }

    // Returns the first column of the first row. A query that fails or finds no row records a
    // failure and gives an invalid value, which Numero turns into 0 and Texto into an empty
    // string, so a test expecting 0 still fails in that case.
    QVariant Valor(const QString &pustSQL)
    {
        QSqlQuery q(Db());
        if (!q.exec(pustSQL) || !q.next()) {
            ADD_FAILURE() << pustSQL.toStdString() << ": " << q.lastError().text().toStdString();
            return {};
        }
        return q.value(0);
    }
    qint64 Numero(const QString &pustSQL) { return Valor(pustSQL).toLongLong(); }
    QString Texto(const QString &pustSQL)
    {
        const QVariant v = Valor(pustSQL);
        // A text column may arrive as raw bytes. They are decoded as UTF-8 so that the Ñ and ñ of
        // the passwords compare as characters.
        return v.typeId() == QMetaType::QByteArray ? QString::fromUtf8(v.toByteArray()) : v.toString();
    }
    qint64 Contador(int pintFila)
    {
        return Numero(QStringLiteral("SELECT ACTUAL_TABLA_FOLIOS FROM SIS_TABLA_FOLIOS WHERE ID_SIS_TABLA_FOLIOS = %1").arg(pintFila));
    }

    // The indexes named IX_ of the database as "name table(columns)".
    QStringList Indices()
    {
        QSqlQuery q(Db());
        // An underscore is a wildcard in LIKE, so it is escaped to match the literal prefix IX_.
        // Firebird needs the ESCAPE clause for that, while MariaDB takes the backslash as its
        // default escape. Ordering by position within the index keeps the columns in key order.
        const QString sql =
            FFb ? QStringLiteral("SELECT i.RDB$INDEX_NAME, i.RDB$RELATION_NAME, s.RDB$FIELD_NAME FROM RDB$INDICES i "
                                 "JOIN RDB$INDEX_SEGMENTS s ON s.RDB$INDEX_NAME = i.RDB$INDEX_NAME "
                                 "WHERE i.RDB$INDEX_NAME LIKE 'IX\\_%' ESCAPE '\\' "
                                 "ORDER BY i.RDB$INDEX_NAME, s.RDB$FIELD_POSITION")
                : QStringLiteral("SELECT INDEX_NAME, TABLE_NAME, COLUMN_NAME FROM information_schema.STATISTICS "
                                 "WHERE TABLE_SCHEMA = DATABASE() AND INDEX_NAME LIKE 'IX\\_%' "
                                 "ORDER BY INDEX_NAME, SEQ_IN_INDEX");
        EXPECT_TRUE(q.exec(sql)) << q.lastError().text().toStdString();
        // The map sorts by index name, so the resulting list does not depend on how each engine's
        // collation orders the names.
        QMap<QString, QPair<QString, QStringList>> indices;
        while (q.next()) {
            // There is one row per index column. The first row of an index creates its entry and
            // later ones append to the same list. Firebird pads catalogue names with blanks, hence
            // the trimming.
            auto &i = indices[q.value(0).toString().trimmed()];
            i.first = q.value(1).toString().trimmed();
            i.second << q.value(2).toString().trimmed();
        }
        QStringList r;
        // An index over one column gives, for example, "IX_NIV_ALM
        // NIVELES_KEB_RPTOS_DWOR(ID_CAT_ALMACENES)"; several columns are separated by commas
        // without blanks.
        for (auto it = indices.cbegin(); it != indices.cend(); ++it)
            r << it.key() + QLatin1Char(' ') + it.value().first + QLatin1Char('(') + it.value().second.join(QLatin1Char(','))
                     + QLatin1Char(')');
        return r;
    }

    // As a member it is built before SetUp and the test body run, so both passwords are in place
    // when a script is assembled.
    TAjustes FAjustes{USTR_CONTRASENIA_QZ, USTR_CONTRASENIA_KEB};
    TSinkMensajes FSink;
    std::unique_ptr<TFbTemporal> FFb;
    std::unique_ptr<TMariaTemporal> FMaria;
    int FintMotor = 0;
    QString FustIdioma;
};

// The two derived fixtures add nothing. They exist so that each group of tests is instantiated
// with the families whose tables it queries.
class NuevaBaseQZ : public NuevaBase
{
};
class NuevaBaseKEB : public NuevaBase
{
};

// Expected counters of the inventory and tools rows: row, table, inventory, tools.
QList<QStringList> ContadoresKEB()
{
    return LeeTablaPrueba(QStringLiteral("dbcreate/tests/data/keb_contadores.tsv"));
}

} // namespace

TEST_P(NuevaBaseQZ, RunsToTheEndWithEveryRow)
{
    TQZDataSet cdsFiltros = cdsFiltrosSP3();
    // Stops the test if the build fails, since the checks below would only repeat that failure for
    // missing tables and rows.
    ASSERT_TRUE(Crea(&cdsFiltros));
    const bool es = QLatin1String(GetParam().idioma) == QLatin1String("2");

    EXPECT_EQ(Numero(QStringLiteral("SELECT COUNT(*) FROM SIS_PAIS")), 711);
    // Fixed figures complement the loop below, which derives its expectation from the tables
    // themselves and would accept a table and a counter that were short by the same amount.
    EXPECT_EQ(Contador(72), 237);
    EXPECT_EQ(Numero(QStringLiteral("SELECT COUNT(*) FROM SIS_TABLA_FOLIOS")), 94);

    // Every counter holds the highest id written into its table, but: the pack
    // counter is one past the last pack, the root location sets the row named
    // LOCALIZA (no such table) and not the one of EQUIPO, and the folio table's
    // own row keeps 0.
    const QMap<int, qint64> excepciones = {{32, 0}, {81, 0}, {89, 1000001}, {90, 17}};
    {
        QSqlQuery q(Db());
        ASSERT_TRUE(q.exec(QStringLiteral("SELECT ID_SIS_TABLA_FOLIOS, NOMBRE_TAB_SIS_TABLA_FOLIOS, CAMPO_ID_SIS_TABLA_FOLIOS, "
                                          "ACTUAL_TABLA_FOLIOS FROM SIS_TABLA_FOLIOS ORDER BY ID_SIS_TABLA_FOLIOS")));
        while (q.next()) {
            const int fila = q.value(0).toInt();
            const QString tabla = q.value(1).toString().trimmed();
            // Only the chosen branch is evaluated, so no query is sent for the excepted rows; one
            // of them names a table that does not exist. For the others COALESCE makes an empty
            // table expect 0, and a table whose highest id is 5 expects 5.
            const qint64 esperado =
                excepciones.contains(fila)
                    ? excepciones.value(fila)
                    : Numero(QStringLiteral("SELECT COALESCE(MAX(%1), 0) FROM %2").arg(q.value(2).toString().trimmed(), tabla));
            EXPECT_EQ(q.value(3).toLongLong(), esperado) << fila << " " << tabla.toStdString();
        }
    }

    // Packs: every key, the schema level at the top.
    EXPECT_EQ(Numero(QStringLiteral("SELECT COUNT(*) FROM SP_QZ")), 16);
    // Ids start at 1 and the array at 0, so pack 1 is compared with element 0. The order of the
    // array is therefore part of what is checked.
    for (int n = 1; n <= PAQUETES_QZ; ++n)
        EXPECT_EQ(Texto(QStringLiteral("SELECT CLAVE_SP_QZ FROM SP_QZ WHERE ID_SP_QZ = %1").arg(n)), QString::fromLatin1(ARR_PAQUETES_QZ[n - 1]));
    EXPECT_EQ(Contador(90), 17);

    // Charts 3, 5 and 6 carry the saved filters in order.
    EXPECT_EQ(Numero(QStringLiteral("SELECT COUNT(*) FROM GRAFICAS_PERS")), 12);
    // Twelve charts less the three with a filter leave nine with NULL.
    EXPECT_EQ(Numero(QStringLiteral("SELECT COUNT(*) FROM GRAFICAS_PERS WHERE FILTRO IS NULL")), 9);
    const QList<QByteArray> filtros = FiltrosSP3();
    // Position i links the three lists: chart 3 takes filter 0, chart 5 filter 1 and chart 6
    // filter 2. The lengths are written out so that a filter cut short at its source is noticed,
    // which equality with FiltrosSP3 alone might miss.
    const int graficas[3] = {3, 5, 6}, longitudes[3] = {31765, 31717, 31751};
    for (int i = 0; i < 3; ++i) {
        // Taken as bytes, not through Texto, because a filter is binary data and decoding it as
        // UTF-8 could alter it.
        const QByteArray filtro =
            Valor(QStringLiteral("SELECT FILTRO FROM GRAFICAS_PERS WHERE ID_GRAFICAS_PERS = %1").arg(graficas[i])).toByteArray();
        EXPECT_EQ(filtro.size(), longitudes[i]) << graficas[i];
        EXPECT_TRUE(filtro.startsWith("TPF0")) << graficas[i];
        EXPECT_EQ(filtro, filtros.at(i)) << graficas[i];
    }

    // The quote and the backslash of the password must come back unchanged, which shows that the
    // script wrote them correctly for the engine in use.
    EXPECT_EQ(Texto(QStringLiteral("SELECT CONTRASENA_USUARIOS FROM USUARIOS WHERE ID_USUARIOS = 1")), USTR_CONTRASENIA_QZ);
    // MariaDB by default reads a backslash inside a literal as an escape and Firebird does not. A
    // lone backslash coming back as one character on both shows that each got the literal it
    // needs.
    for (const char *sql : {"SELECT NOMBRE_IMAGEN FROM IMAGENES WHERE ID_IMAGENES = 1",
                            "SELECT NOMBRE_ADJUNTO FROM ADJUNTOS WHERE ID_ADJUNTOS = 1",
                            "SELECT CONCATENA FROM EQUIPO WHERE ID_EQUIPO = 1000001",
                            "SELECT LOCALIZACION FROM EQUIPO WHERE ID_EQUIPO = 1000001"})
        EXPECT_EQ(Texto(QString::fromLatin1(sql)), QStringLiteral("\\")) << sql;

    EXPECT_EQ(Numero(QStringLiteral("SELECT COUNT(*) FROM USUARIO_PERMISOS")), 117);
    EXPECT_EQ(Numero(QStringLiteral("SELECT COUNT(*) FROM SIS_PROGRAMA_MODULOS")), 117);
    EXPECT_EQ(Numero(QStringLiteral("SELECT COUNT(*) FROM CAT_FALLA_ORIGEN")), 93);
    EXPECT_EQ(Numero(QStringLiteral("SELECT COUNT(*) FROM SIS_ARBOL_CAT_AUXILIARES")), 72);
    // These two catalogues depend on the language: with "2" they hold 312 and 177 rows, with "1"
    // 81 and 139.
    EXPECT_EQ(Numero(QStringLiteral("SELECT COUNT(*) FROM CAT_EQU_TIPOEQU")), es ? 312 : 81);
    EXPECT_EQ(Numero(QStringLiteral("SELECT COUNT(*) FROM CAT_FALLA_TIPO")), es ? 177 : 139);
    EXPECT_EQ(Numero(QStringLiteral("SELECT COUNT(*) FROM OPCION")), 87);
}

TEST_P(NuevaBaseKEB, RunsToTheEndWithEveryRow)
{
    const bool inventario = GetParam().familia == fKEB;
    ASSERT_TRUE(Crea());

    const QList<QStringList> contadores = ContadoresKEB();
    // Guards the loop below: a listing that was cut short or empty would otherwise check few
    // counters or none and still pass.
    ASSERT_EQ(contadores.size(), 57);
    EXPECT_EQ(Numero(QStringLiteral("SELECT COUNT(*) FROM SIS_TABLA_FOLIOS")), 57);
    // Column 2 of the listing holds the counter for the inventory family and column 3 the one for
    // tools.
    for (const QStringList &c : contadores)
        EXPECT_EQ(Contador(c[0].toInt()), (inventario ? c[2] : c[3]).toLongLong()) << c[1].toStdString();

    EXPECT_EQ(Numero(QStringLiteral("SELECT COUNT(*) FROM SIS_PAISES")), 711);
    EXPECT_EQ(Numero(QStringLiteral("SELECT COUNT(*) FROM SP_KEB")), 14);
    // The whole list is compared, so an extra index fails as well as a missing one. Entries must
    // stand in the order of the map, where IX_KDX_RPTO comes before the longer IX_KDX_RPTO_ALM.
    EXPECT_EQ(Indices(), (QStringList{
                             "IX_KDX_ALM KARDEX_RPTOS_DWOR(ID_CAT_ALMACENES)",
                             "IX_KDX_NIV KARDEX_RPTOS_DWOR(ID_CAT_ALMACENES,ID_CAT_RPTOS_DWOR,TIPO_CATALOGO,ID_KARDEX_RPTOS_DWOR,"
                             "EXISTENCIA_ACTUAL)",
                             "IX_KDX_RPTO KARDEX_RPTOS_DWOR(ID_CAT_RPTOS_DWOR)",
                             "IX_KDX_RPTO_ALM KARDEX_RPTOS_DWOR(ID_CAT_ALMACENES,ID_CAT_RPTOS_DWOR,TIPO_CATALOGO)",
                             "IX_MOVTO_RPTO_ALM DETALLE_MOVTOS_INVENT(TIPO_CATALOGO,ID_CAT_ALMACENES,ID_CAT_RPTOS_DWOR)",
                             "IX_NIV_ALM NIVELES_KEB_RPTOS_DWOR(ID_CAT_ALMACENES)",
                             "IX_NIV_RPTO NIVELES_KEB_RPTOS_DWOR(ID_CAT_RPTOS_DWOR)",
                         }));

    // There are three rows per module, so 18 modules give 54 rows and 14 give 42. The same product
    // is expected of the permissions that belong to no user.
    const int modulos = inventario ? 18 : 14;
    EXPECT_EQ(Numero(QStringLiteral("SELECT COUNT(*) FROM USUARIO_GRUPOS_PERMISO")), 9);
    EXPECT_EQ(Numero(QStringLiteral("SELECT COUNT(*) FROM SIS_PROGRAMA_MODULOS")), modulos * 3);
    EXPECT_EQ(Numero(QStringLiteral("SELECT COUNT(*) FROM USUARIO_PERMISOS WHERE ID_USUARIOS IS NULL")), modulos * 3);
    EXPECT_EQ(Numero(QStringLiteral("SELECT COUNT(*) FROM SIS_PROGRAMA_GRUPOS")), 87);

    EXPECT_EQ(Texto(QStringLiteral("SELECT NOMBRE_ARCHIVOS_ADJUNTOS FROM ARCHIVOS_ADJUNTOS WHERE ID_ARCHIVOS_ADJUNTOS = 1")),
              QStringLiteral("\\"));
    EXPECT_EQ(Texto(QStringLiteral("SELECT NOMBRE_IMAGENES FROM IMAGENES WHERE ID_IMAGENES = 1")), QStringLiteral("\\"));
    // This is the 64-character password, so a column or script that cut it would fail here.
    EXPECT_EQ(Texto(QStringLiteral("SELECT CONTRASENIA_USUARIOS FROM USUARIOS WHERE ID_USUARIOS = 1")), USTR_CONTRASENIA_KEB);
    EXPECT_EQ(Numero(QStringLiteral("SELECT COUNT(*) FROM OPCIONES_CONF")), 69);
}

// The permission scripts as the upgrade runs them, lines joined with no blank
// and run at each "GO", on a new database holding only the common rows.
TEST_P(NuevaBaseKEB, PermissionScriptsRunWithTheirLinesJoined)
{
    const bool inventario = GetParam().familia == fKEB;
    TListaScript script;
    // The permission scripts are left out of this part, so the rows counted at the end come from
    // the statements run one by one below.
    ScriptTablasKEB(FintMotor, script);
    script += ScriptDatosComunesKEB1() + ScriptDatosComunesKEB2();
    TListaScript permisos;
    ScriptPermisosKEB(permisos, inventario);
    ScriptGruposProgramaKEB(permisos, inventario);
    QStringList sentencias;
    QString actual;
    for (const QString &linea : permisos) {
        // The comparison ignores case, and the separator itself is not added to the statement.
        if (linea.toUpper() == QLatin1String("GO")) {
            sentencias << actual;
            actual.clear();
        } else {
            // With no blank between lines, "SELECT A" followed by "FROM B" would become "SELECT
            // AFROM B". Each line must therefore carry its own separating blank, and this test
            // catches one that does not.
            actual += linea;
        }
    }
    // Text left over would mean that the script does not end with "GO", and its last statement
    // would never be run.
    ASSERT_TRUE(actual.isEmpty());
    ASSERT_FALSE(sentencias.isEmpty());
    {
        TfrmModDatos m;
        QString error;
        ASSERT_TRUE(Abre(m, error)) << error.toStdString();
        ASSERT_TRUE(EjecutaScriptNuevaBD(m, script, GetParam().familia)) << FSink.Contenidos().join(QLatin1Char('\n')).toStdString();
        // EXPECT lets the loop go on after a failure, so one run reports each statement that does
        // not work.
        for (const QString &sql : sentencias)
            EXPECT_TRUE(m.EjecutaSQL(sql, error)) << sql.toStdString() << ": " << error.toStdString();
        m.CierraConexiones();
    }
    // The same figures as for the whole build: both ways of running the scripts must leave the
    // same number of rows.
    const int modulos = inventario ? 18 : 14;
    EXPECT_EQ(Numero(QStringLiteral("SELECT COUNT(*) FROM USUARIO_PERMISOS WHERE ID_USUARIOS IS NULL")), modulos * 3);
    EXPECT_EQ(Numero(QStringLiteral("SELECT COUNT(*) FROM SIS_PROGRAMA_MODULOS")), modulos * 3);
    EXPECT_EQ(Numero(QStringLiteral("SELECT COUNT(*) FROM SIS_PROGRAMA_GRUPOS")), 87);
}

// A password over the column's width stops the assembly: nothing reaches the engine.
TEST(NuevaBaseContrasenia, TooLongIsRefusedBeforeTheScriptRuns)
{
    for (const TTipoPadre familia : {fQZ, fKEB, fDWO}) {
        // The tested family gets a password one character over its limit, 11 or 65, and the other
        // setting a valid "a", so the refusal can only come from the family's own password. The
        // object is rebuilt in each pass, which also resets the settings path.
        TAjustes ajustes(familia == fQZ ? QString(11, QLatin1Char('a')) : QStringLiteral("a"),
                         familia == fQZ ? QStringLiteral("a") : QString(65, QLatin1Char('a')));
        EXPECT_THROW(ScriptNuevaBase(familia, INT_PRV_BD_FIREBI, QStringLiteral("x")), EQZError) << int(familia);
    }
}

// The main family runs in both languages on each engine because its expected counts differ between
// them. The last argument names the cases, which would otherwise just be numbered.
INSTANTIATE_TEST_SUITE_P(Motores, NuevaBaseQZ,
                         ::testing::Values(TCaso{"Firebird_1", false, fQZ, "1"}, TCaso{"Firebird_2", false, fQZ, "2"},
                                           TCaso{"MariaDB_1", true, fQZ, "1"}, TCaso{"MariaDB_2", true, fQZ, "2"}),
                         [](const ::testing::TestParamInfo<TCaso> &i) { return std::string(i.param.nombre); });
// Here the language stays fixed and the family varies, inventory or tools, since that is what
// changes the expected counts.
INSTANTIATE_TEST_SUITE_P(Motores, NuevaBaseKEB,
                         ::testing::Values(TCaso{"FirebirdInventario", false, fKEB, "2"},
                                           TCaso{"FirebirdHerramientas", false, fDWO, "2"},
                                           TCaso{"MariaDBInventario", true, fKEB, "2"},
                                           TCaso{"MariaDBHerramientas", true, fDWO, "2"}),
                         [](const ::testing::TestParamInfo<TCaso> &i) { return std::string(i.param.nombre); });
