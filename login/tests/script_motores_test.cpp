// The structure and option scripts run through the script runner on embedded
// Firebird and on MariaDB; what they created is read from each engine's own
// catalogue and compared with the schema listing.
#include <gtest/gtest.h>
#include <QFile>
#include <QSet>
#include <QSqlQuery>
#include <QSqlError>
#include <memory>
#include "QZError.h"
#include "QZPruebas.h"
#include "QZSettings.h"
#include "modDatos.h"
#include "modDatosAsistenteCrearBD.h"
#include "modFiltrosSP3.h"
#include "modScriptsKEB.h"
#include "modScriptsKEBOpciones.h"
#include "modScriptsKEBTablas.h"
#include "modScriptsQZ.h"

namespace {
// Tables as a catalogue describes them: per table its columns in order (a "*"
// after a not-null one), and its primary key columns in key order.
struct TCatalogo
{
    // A column is stored as "NAME", or "NAME*" if it is not null, so nullability is compared
    // together with name and order.
    QMap<QString, QStringList> columnas;
    // A table without a primary key has no entry here, so the size of this map counts the tables
    // that have one.
    QMap<QString, QStringList> llave;
    QSet<QString> nombresLlave;

    int NumColumnas() const
    {
        int n = 0;
        for (const QStringList &c : columnas)
            n += int(c.size());
        return n;
    }
    int NumNoNulas() const
    {
        int n = 0;
        // filter with a string looks for that text inside each element and does not treat it as a
        // wildcard, so this counts the names carrying the mark.
        for (const QStringList &c : columnas)
            n += int(c.filter(QStringLiteral("*")).size());
        return n;
    }
    // Puts each table on one line, such as "T1: ID*,NAME key ID", so that two catalogues can be
    // compared as lists of text. Without a key, value gives an empty list and the line ends after
    // "key".
    QStringList Lineas() const
    {
        QStringList r;
        for (auto it = columnas.cbegin(); it != columnas.cend(); ++it)
            r << it.key() + QStringLiteral(": ") + it.value().join(QLatin1Char(',')) + QStringLiteral(" key ")
                     + llave.value(it.key()).join(QLatin1Char(','));
        return r;
    }
};

// The expected catalogue of a family ("QZ" or "KEB") on Firebird or MySQL.
TCatalogo Esperado(const QString &pustFamilia, bool pbolMySQL)
{
    // Each line of the listing is split at blanks: a mark, the family, the table and then either
    // the key columns or one column with its flags. Columns keep the order of the file.
    QFile f(QStringLiteral(QZ_ESPERADO_ESTRUCTURA));
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        throw EQZError(f.errorString());
    TCatalogo c;
    while (!f.atEnd()) {
        const QStringList p = QString::fromUtf8(f.readLine()).trimmed().split(QLatin1Char(' '));
        // Blank or short lines and those of the other family are skipped. The length check comes
        // first because at needs the index to exist.
        if (p.size() < 4 || p.at(1) != pustFamilia)
            continue;
        if (p.at(0) == QLatin1String("T")) {
            // Indexing the map is enough to create the entry, so a table counts even before any of
            // its columns is read.
            c.columnas[p.at(2)];
            // A "-" stands for no primary key. Otherwise "A,B" gives the key columns A and B in
            // that order, and the expected constraint name is PK_ followed by the table's name.
            if (p.at(3) != QLatin1String("-")) {
                c.llave[p.at(2)] = p.at(3).split(QLatin1Char(','));
                c.nombresLlave << QStringLiteral("PK_") + p.at(2);
            }
        } else {
            // Field 4 is the not-null flag for Firebird and field 5 the one for MySQL. value
            // returns an empty string when the field is absent, which then counts as nullable.
            const bool nn = p.value(pbolMySQL ? 5 : 4) == QLatin1String("1");
            c.columnas[p.at(2)] << p.at(3) + (nn ? QStringLiteral("*") : QString());
        }
    }
    return c;
}

// Builds a catalogue from three queries whose column order is fixed: the table; the table, column
// and not-null flag; the table, constraint and key column. Each must sort by position itself,
// because rows are appended as they come.
TCatalogo Lee(QSqlDatabase pDb, const QString &pustTablas, const QString &pustColumnas, const QString &pustLlaves)
{
    TCatalogo c;
    QSqlQuery q(pDb);
    // Throwing on a failed query keeps a half-read catalogue from being compared as if it were the
    // real one.
    auto corre = [&](const QString &sql) {
        if (!q.exec(sql))
            throw EQZError(q.lastError().text());
    };
    corre(pustTablas);
    while (q.next())
        c.columnas[q.value(0).toString().trimmed()];
    corre(pustColumnas);
    while (q.next())
        c.columnas[q.value(0).toString().trimmed()]
            << q.value(1).toString().trimmed() + (q.value(2).toInt() ? QStringLiteral("*") : QString());
    corre(pustLlaves);
    while (q.next()) {
        // The column is the third field and the constraint name the second. Several rows of one
        // table build up its composite key.
        c.llave[q.value(0).toString().trimmed()] << q.value(2).toString().trimmed();
        c.nombresLlave << q.value(1).toString().trimmed();
    }
    return c;
}

// One empty database of an engine.
class TBasePrueba
{
public:
    // The fixture deletes the derived objects through a pointer to this class, which requires a
    // virtual destructor.
    virtual ~TBasePrueba() = default;
    virtual bool Abre(TfrmModDatos &m, QString &error) = 0;
    virtual TCatalogo Catalogo() = 0;
    virtual int Cuenta(const QString &pustSQL) = 0;
    int motor = 0;
    bool mysql = false;
};

// Unlike a plain 0, a failed query or an empty result throws, so a broken statement cannot pass
// for an empty table.
int CuentaEn(QSqlDatabase pDb, const QString &pustSQL)
{
    QSqlQuery q(pDb);
    if (!q.exec(pustSQL) || !q.next())
        throw EQZError(q.lastError().text());
    return q.value(0).toInt();
}

class TFirebird : public TBasePrueba
{
public:
    TFirebird() { motor = INT_PRV_BD_FIREBI; }
    bool Abre(TfrmModDatos &m, QString &error) override
    {
        // An embedded database: no server and no password, and the path without its last four
        // characters.
        return m.AbreConx({}, fb.Ruta().chopped(4), QStringLiteral("SYSDBA"), {}, motor, error);
    }
    TCatalogo Catalogo() override
    {
        // System tables are left out through the flag, with NULL read as 0, and views through
        // their definition, which is NULL for real tables. The column query repeats both
        // conditions; without them it would bring back tables that the first query had excluded.
        return Lee(fb.Db(),
                   QStringLiteral("SELECT RDB$RELATION_NAME FROM RDB$RELATIONS "
                                  "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 AND RDB$VIEW_BLR IS NULL"),
                   QStringLiteral("SELECT f.RDB$RELATION_NAME, f.RDB$FIELD_NAME, COALESCE(f.RDB$NULL_FLAG, 0) "
                                  "FROM RDB$RELATION_FIELDS f JOIN RDB$RELATIONS r "
                                  "ON r.RDB$RELATION_NAME = f.RDB$RELATION_NAME "
                                  "WHERE COALESCE(r.RDB$SYSTEM_FLAG, 0) = 0 AND r.RDB$VIEW_BLR IS NULL "
                                  "ORDER BY f.RDB$RELATION_NAME, f.RDB$FIELD_POSITION"),
                   QStringLiteral("SELECT c.RDB$RELATION_NAME, c.RDB$CONSTRAINT_NAME, s.RDB$FIELD_NAME "
                                  "FROM RDB$RELATION_CONSTRAINTS c JOIN RDB$INDEX_SEGMENTS s "
                                  "ON s.RDB$INDEX_NAME = c.RDB$INDEX_NAME "
                                  "WHERE c.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY' "
                                  "ORDER BY c.RDB$RELATION_NAME, s.RDB$FIELD_POSITION"));
    }
    int Cuenta(const QString &pustSQL) override { return CuentaEn(fb.Db(), pustSQL); }
    TFbTemporal fb;
};

class TMariaDB : public TBasePrueba
{
public:
    TMariaDB()
    {
        motor = INT_PRV_BD_MARIA;
        mysql = true;
    }
    bool Abre(TfrmModDatos &m, QString &error) override
    {
        return m.AbreConx(QStringLiteral("%1:%2").arg(maria.Servidor().host).arg(maria.Servidor().port),
                          maria.Base(), maria.Servidor().user, maria.Servidor().password, motor, error);
    }
    TCatalogo Catalogo() override
    {
        // The comparison IS_NULLABLE = 'NO' yields 1 or 0, the same form as Firebird's flag, so
        // Lee can handle both engines alike.
        TCatalogo c = Lee(maria.Db(),
                          QStringLiteral("SELECT TABLE_NAME FROM information_schema.TABLES WHERE TABLE_SCHEMA = DATABASE()"),
                          QStringLiteral("SELECT TABLE_NAME, COLUMN_NAME, IS_NULLABLE = 'NO' FROM information_schema.COLUMNS "
                                         "WHERE TABLE_SCHEMA = DATABASE() ORDER BY TABLE_NAME, ORDINAL_POSITION"),
                          QStringLiteral("SELECT TABLE_NAME, CONSTRAINT_NAME, COLUMN_NAME "
                                         "FROM information_schema.KEY_COLUMN_USAGE "
                                         "WHERE TABLE_SCHEMA = DATABASE() AND CONSTRAINT_NAME = 'PRIMARY' "
                                         "ORDER BY TABLE_NAME, ORDINAL_POSITION"));
        c.nombresLlave.clear(); // MariaDB names every primary key "PRIMARY"
        return c;
    }
    int Cuenta(const QString &pustSQL) override { return CuentaEn(maria.Db(), pustSQL); }
    TMariaTemporal maria{QStringLiteral("estructura")};
};

struct TCasoMotor
{
    const char *nombre;
    bool maria;
    bool inventario;
};

void PrintTo(const TCasoMotor &c, std::ostream *os) { *os << c.nombre; }

// Holds the engine behind the common base class, so the test bodies are written once. A new
// database is made for each test, which matters because a structure script cannot run twice on the
// same one.
class ScriptEnMotor : public ::testing::TestWithParam<TCasoMotor>
{
protected:
    void SetUp() override
    {
        if (GetParam().maria)
            bd = std::make_unique<TMariaDB>();
        else
            bd = std::make_unique<TFirebird>();
    }
    std::unique_ptr<TBasePrueba> bd;
    // Collects the messages produced during a test, and the tests count them to tell a silent run
    // from one that reported something.
    TSinkMensajes sink;
};
} // namespace

TEST_P(ScriptEnMotor, CreatesTheTablesOfTheListingAndTheOptions)
{
    const bool inv = GetParam().inventario;
    TListaScript script;
    QString error;
    ASSERT_TRUE(inv ? ScriptTablasKEB(bd->motor, script) : ScriptTablasQZ(bd->motor, script));
    // The family's options are built for the same engine as its tables. Failure is told through
    // error, which is why it is checked before anything is run.
    const TListaScript opciones = inv ? ScriptOpcionesKEB(fKEB, bd->motor, QStringLiteral("planta-1"), error)
                                      : ScriptOpcionesQZ(bd->motor, QStringLiteral("planta-1"), error);
    ASSERT_TRUE(error.isEmpty());
    {
        TfrmModDatos m;
        ASSERT_TRUE(bd->Abre(m, error)) << error.toStdString();
        ASSERT_TRUE(EjecutaScriptNuevaBD(m, script + opciones, inv ? fKEB : fQZ))
            << sink.Contenidos().join(QLatin1Char('\n')).toStdString();
    }
    EXPECT_TRUE(sink.Mensajes().isEmpty());

    const TCatalogo real = bd->Catalogo();
    const TCatalogo esperado = Esperado(QLatin1String(inv ? "KEB" : "QZ"), bd->mysql);
    // Fixed totals back up the comparison with the listing, so a table lost from both script and
    // listing is still noticed. In the main family 9 of the 118 tables have no primary key.
    EXPECT_EQ(real.columnas.size(), inv ? 93 : 118);
    EXPECT_EQ(real.NumColumnas(), inv ? 668 : 1008);
    EXPECT_EQ(real.llave.size(), inv ? 93 : 109);
    EXPECT_EQ(real.NumNoNulas(), esperado.NumNoNulas());
    const QStringList r = real.Lineas(), e = esperado.Lineas();
    // The difference is taken both ways. A table that differs in one column shows up in both
    // lists, as expected in the first and as found in the second, so the message shows the two
    // versions.
    QStringList faltan, sobran;
    for (const QString &l : e)
        if (!r.contains(l))
            faltan << l;
    for (const QString &l : r)
        if (!e.contains(l))
            sobran << l;
    EXPECT_TRUE(faltan.isEmpty() && sobran.isEmpty()) << "expected:\n" << faltan.join(QLatin1Char('\n')).toStdString()
                                                      << "\ngot:\n" << sobran.join(QLatin1Char('\n')).toStdString();
    // Key names are compared on Firebird alone, as the MariaDB catalogue has cleared its own.
    if (!bd->mysql) {
        EXPECT_EQ(real.nombresLlave, esperado.nombresLlave);
    }
    if (inv) {
        // The one column of the listing that only MySQL and MariaDB leave nullable.
        EXPECT_TRUE(real.columnas.value(QStringLiteral("CONTROL_HERRAMIENTAS"))
                        .contains(bd->mysql ? QStringLiteral("TIPO_CONTROL_HERRAMIENTAS")
                                            : QStringLiteral("TIPO_CONTROL_HERRAMIENTAS*")));
        EXPECT_EQ(bd->Cuenta(QStringLiteral("SELECT COUNT(*) FROM OPCIONES_CONF")), 69);
        // Exactly one row must hold the given database key for language 2: 0 would mean it was not
        // written and 2 a duplicate.
        EXPECT_EQ(bd->Cuenta(QStringLiteral("SELECT COUNT(*) FROM OPCIONES_CONF WHERE GRUPO_OPCIONES_CONF = 'GENERAL' "
                                            "AND CVE_OPCIONES_CONF = 'CVE_BD' AND ID_SIS_IDIOMAS = 2 "
                                            "AND VALOR_OPCIONES_CONF = 'planta-1'")),
                  1);
    } else {
        EXPECT_EQ(bd->Cuenta(QStringLiteral("SELECT COUNT(*) FROM OPCION")), 87);
        EXPECT_EQ(bd->Cuenta(QStringLiteral("SELECT COUNT(*) FROM OPCION WHERE OPC_GRUPO = 'GENERAL' AND "
                                            "OPC_LLAVE = 'CVE_BD' AND ID_SIS_IDIOMA = 2 AND OPC_VALOR = 'planta-1'")),
                  1);
        EXPECT_EQ(bd->Cuenta(QStringLiteral("SELECT COUNT(*) FROM OPCION WHERE OPC_VALOR IS NULL")), 6);
    }

    // Run again, the first table exists: the run stops there with one message.
    TfrmModDatos m;
    ASSERT_TRUE(bd->Abre(m, error)) << error.toStdString();
    // Only the structure script is repeated. The sink was checked to be empty above, so the single
    // message found next belongs to this run.
    EXPECT_FALSE(EjecutaScriptNuevaBD(m, script, inv ? fKEB : fQZ));
    ASSERT_EQ(sink.Mensajes().size(), 1);
    EXPECT_EQ(sink.Mensajes().at(0).Tipo, itError);
    EXPECT_FALSE(sink.Mensajes().at(0).ustContenido.isEmpty());
}

// The whole script of a new database with rows: structure, the family rows
// (with the saved filters of the main family) and the default options.
TEST_P(ScriptEnMotor, RunsWithTheFamilyRows)
{
    // Set before the row scripts are built, so that any installation setting they read comes from
    // the sources' own file.
    TQZInstalacion::AsignaRutaArchivo(RutaFuentes() + QStringLiteral("/config/QZInstalacion.ini"));
    const bool inv = GetParam().inventario;
    TListaScript script;
    QString error;
    ASSERT_TRUE(inv ? ScriptTablasKEB(bd->motor, script) : ScriptTablasQZ(bd->motor, script));
    // The order is structure, rows, options: the rows need their tables to exist when the runner
    // reaches them.
    if (inv)
        script += ScriptDatosComunesKEB1() + ScriptDatosComunesKEB2() + ScriptDatosKEB(bd->motor)
                  + ScriptOpcionesKEB(1, bd->motor, QStringLiteral("x"), error);
    else
        script += ScriptDatosQZ1() + ScriptDatosQZ2() + ScriptDatosQZ3(bd->motor) + ScriptDatosQZ4()
                  + ScriptOpcionesQZ(bd->motor, QStringLiteral("x"), error);
    TfrmModDatos m;
    ASSERT_TRUE(bd->Abre(m, error)) << error.toStdString();
    // The filters are passed for both families, so the inventory script is also run through the
    // overload that takes them.
    EXPECT_TRUE(EjecutaScriptNuevaBD(m, script, inv ? fKEB : fQZ, FiltrosSP3()))
        << sink.Contenidos().join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(sink.Mensajes().isEmpty());
    // The runner's connection is closed before the count, which is made through the test
    // database's own connection.
    m.CierraConexiones();
    EXPECT_EQ(bd->Cuenta(inv ? QStringLiteral("SELECT COUNT(*) FROM OPCIONES_CONF WHERE CVE_OPCIONES_CONF = 'CVE_BD' "
                                              "AND ID_SIS_IDIOMAS = 2 AND VALOR_OPCIONES_CONF = 'x'")
                             : QStringLiteral("SELECT COUNT(*) FROM OPCION WHERE OPC_LLAVE = 'CVE_BD' "
                                              "AND ID_SIS_IDIOMA = 2 AND OPC_VALOR = 'x'")),
              1);
}

// Covers the four combinations of engine and family. The function turns each case's name into the
// test's suffix.
INSTANTIATE_TEST_SUITE_P(Motores, ScriptEnMotor,
                         ::testing::Values(TCasoMotor{"FirebirdQZ", false, false}, TCasoMotor{"FirebirdKEB", false, true},
                                           TCasoMotor{"MariaDBQZ", true, false}, TCasoMotor{"MariaDBKEB", true, true}),
                         [](const ::testing::TestParamInfo<TCasoMotor> &i) { return std::string(i.param.nombre); });
