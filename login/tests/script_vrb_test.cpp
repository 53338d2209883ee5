// A whole new requests database (structure, rows, default options) runs through
// the script runner on embedded Firebird and on MariaDB; what it created is read
// back from the engine's catalogue and tables.
#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QSet>
#include <QSettings>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUuid>
#include <memory>
#include "EsquemaVrb.h"
#include "QZError.h"
#include "QZPruebas.h"
#include "QZSettings.h"
#include "modDatos.h"
#include "modDatosAsistenteCrearBD.h"
#include "modRelojScripts.h"
#include "modScriptsVrb.h"

namespace {

// Columns per table in order (a "*" after a not-null one) and key columns in key order.
struct TCatalogo
{
    // The maps sort by table name, so the order in which tables are read does not affect a
    // comparison. The order inside each list does.
    QMap<QString, QStringList> columnas;
    QMap<QString, QStringList> llave;
};

// Reads the expected structure from a text file of blank-separated fields and keeps the lines of
// one family. It builds the same form as Catalogo(), so the two can be compared whole. A file that
// cannot be opened throws and fails the test.
TCatalogo Esperado(bool pbolMySQL)
{
    QFile f(QStringLiteral(QZ_ESPERADO_ESTRUCTURA));
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        throw EQZError(f.errorString());
    const QString familia = QLatin1String(pbolMySQL ? "VRBMY" : "VRB");
    TCatalogo c;
    while (!f.atEnd()) {
        // Splits at each single blank, so two blanks in a row would give an empty field and shift
        // the ones after it.
        const QStringList p = QString::fromUtf8(f.readLine()).trimmed().split(QLatin1Char(' '));
        if (p.size() < 4 || p.at(1) != familia)
            continue;
        if (p.at(0) == QLatin1String("T")) {
            // Naming the key is enough to create an empty entry, so a table counts even before a
            // column line for it is read.
            c.columnas[p.at(2)];
            // A "-" stands for no primary key. Such a table stays out of llave altogether instead
            // of getting an empty list.
            if (p.at(3) != QLatin1String("-"))
                c.llave[p.at(2)] = p.at(3).split(QLatin1Char(','));
        } else {
            // The not-null mark is field 5 for MariaDB and field 4 for Firebird: a VRBMY line with
            // column A, 0 in field 4 and 1 in field 5 gives "A*". A missing field reads as empty
            // and means nullable.
            c.columnas[p.at(2)] << p.at(3) + (p.value(pbolMySQL ? 5 : 4) == QLatin1String("1") ? "*" : "");
        }
    }
    return c;
}

// For as long as it lives, points the installation settings at a temporary file with known
// administrator values and fixes the script clock. The destructor puts both back, so other tests
// in the process are not affected.
class TSeccionAjustes
{
public:
    // The unique name keeps parallel runs from sharing a file. The previous path is read in the
    // initializer list, before the body replaces it.
    TSeccionAjustes()
        : FustRuta(QDir::temp().filePath(QStringLiteral("qz_vrb_%1.ini").arg(QUuid::createUuid().toString(QUuid::Id128)))),
          FustAnterior(TQZInstalacion::RutaArchivo())
    {
        {
            // The inner block destroys the QSettings object, which writes the values to disk
            // before anything reads the file through the new path.
            QSettings s(FustRuta, QSettings::IniFormat);
            // The quote, the backslash and the accented letter have to pass through the SQL text
            // of both engines unchanged.
            s.setValue(QString::fromLatin1(CLAVE_CONTRASENIA_ADMIN_VRB), QStringLiteral("Cl'a\\ve Ñ"));
            s.setValue(QString::fromLatin1(CLAVE_PREGUNTA_ADMIN_VRB), QStringLiteral("¿Color favorito?"));
            s.setValue(QString::fromLatin1(CLAVE_RESPUESTA_ADMIN_VRB), QStringLiteral("Azul"));
            s.setValue(QString::fromLatin1(CLAVE_CORREO_ADMIN_VRB), QStringLiteral("admin@example.org"));
        }
        TQZInstalacion::AsignaRutaArchivo(FustRuta);
        // A time well into the afternoon, so that the pack dates checked later show whether the
        // time of day was dropped.
        AsignaRelojScripts([] { return QDateTime(QDate(2031, 5, 6), QTime(17, 45)); });
    }
    ~TSeccionAjustes()
    {
        // An empty function takes the fixed clock away again.
        AsignaRelojScripts({});
        TQZInstalacion::AsignaRutaArchivo(FustAnterior);
        QFile::remove(FustRuta);
    }

private:
    QString FustRuta, FustAnterior;
};

// Runs the same test once for each engine: the parameter is true for MariaDB and false for
// Firebird. The temporary database belongs to the fixture. The script runs through a TfrmModDatos
// opened by Abre, and the results are read through Db().
class ScriptVrb : public ::testing::TestWithParam<bool>
{
protected:
    bool Maria() const { return GetParam(); }
    int Motor() const { return Maria() ? INT_PRV_BD_MARIA : INT_PRV_BD_FIREBI; }
    QSqlDatabase Db() { return Maria() ? maria->Db() : fb->Db(); }
    // Opens the module under test on the temporary database. MariaDB takes "host:port" as its
    // server. Firebird takes no server and no password, and its path is passed without the last
    // four characters.
    bool Abre(TfrmModDatos &m, QString &error)
    {
        if (Maria())
            return m.AbreConx(QStringLiteral("%1:%2").arg(maria->Servidor().host).arg(maria->Servidor().port),
                              maria->Base(), maria->Servidor().user, maria->Servidor().password, Motor(), error);
        return m.AbreConx({}, fb->Ruta().chopped(4), QStringLiteral("SYSDBA"), {}, Motor(), error);
    }
    // Only the pointer of the chosen engine is filled and the other stays null, so code that uses
    // them has to ask Maria() first.
    void SetUp() override
    {
        if (Maria())
            maria = std::make_unique<TMariaTemporal>(QStringLiteral("vrb"));
        else
            fb = std::make_unique<TFbTemporal>();
    }
    QList<QVariantList> Filas(const QString &pustSQL) { return FilasConsulta(Db(), pustSQL); }
    // First column of the first row. No rows gives an invalid value, which Texto turns into "" and
    // Numero into 0, just as they do with NULL. Where the difference matters, the test checks
    // isNull or counts rows.
    QVariant Valor(const QString &pustSQL)
    {
        const QList<QVariantList> f = Filas(pustSQL);
        return f.isEmpty() ? QVariant() : f.first().value(0);
    }
    QString Texto(const QString &pustSQL) { return Valor(pustSQL).toString(); }
    qint64 Numero(const QString &pustSQL) { return Valor(pustSQL).toLongLong(); }
    // Reads tables, columns and primary keys from the engine's own catalogue into the form that
    // Esperado() builds. Both branches return the same columns in the same order, so the loops at
    // the end serve either engine.
    TCatalogo Catalogo()
    {
        TCatalogo c;
        QList<QVariantList> tablas, columnas, llaves;
        if (Maria()) {
            // DATABASE() limits the result to the current schema, since information_schema covers
            // the whole server.
            tablas = Filas(QStringLiteral("SELECT TABLE_NAME FROM information_schema.TABLES WHERE TABLE_SCHEMA = DATABASE()"));
            // The comparison yields 1 for a not-null column and 0 otherwise, which matches the
            // flag read from Firebird.
            columnas = Filas(QStringLiteral("SELECT TABLE_NAME, COLUMN_NAME, IS_NULLABLE = 'NO' FROM information_schema.COLUMNS "
                                            "WHERE TABLE_SCHEMA = DATABASE() ORDER BY TABLE_NAME, ORDINAL_POSITION"));
            // MariaDB names every primary key PRIMARY, so that name picks the keys out, and
            // ORDINAL_POSITION gives the order inside the key.
            llaves = Filas(QStringLiteral("SELECT TABLE_NAME, COLUMN_NAME FROM information_schema.KEY_COLUMN_USAGE "
                                          "WHERE TABLE_SCHEMA = DATABASE() AND CONSTRAINT_NAME = 'PRIMARY' "
                                          "ORDER BY TABLE_NAME, ORDINAL_POSITION"));
        } else {
            // Leaves out system tables and also views, which Firebird keeps in the same catalogue
            // table.
            tablas = Filas(QStringLiteral("SELECT RDB$RELATION_NAME FROM RDB$RELATIONS "
                                          "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 AND RDB$VIEW_BLR IS NULL"));
            // The null flag is NULL for a nullable column, hence the COALESCE to 0. The join
            // brings in the system flag, because the field catalogue lists system tables too.
            columnas = Filas(QStringLiteral("SELECT f.RDB$RELATION_NAME, f.RDB$FIELD_NAME, COALESCE(f.RDB$NULL_FLAG, 0) "
                                            "FROM RDB$RELATION_FIELDS f JOIN RDB$RELATIONS r "
                                            "ON r.RDB$RELATION_NAME = f.RDB$RELATION_NAME "
                                            "WHERE COALESCE(r.RDB$SYSTEM_FLAG, 0) = 0 AND r.RDB$VIEW_BLR IS NULL "
                                            "ORDER BY f.RDB$RELATION_NAME, f.RDB$FIELD_POSITION"));
            // The constraint's name must be PK_ and the table.
            llaves = Filas(QStringLiteral("SELECT c.RDB$RELATION_NAME, s.RDB$FIELD_NAME "
                                          "FROM RDB$RELATION_CONSTRAINTS c JOIN RDB$INDEX_SEGMENTS s "
                                          "ON s.RDB$INDEX_NAME = c.RDB$INDEX_NAME "
                                          "WHERE c.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY' "
                                          "AND TRIM(c.RDB$CONSTRAINT_NAME) = 'PK_' || TRIM(c.RDB$RELATION_NAME) "
                                          "ORDER BY c.RDB$RELATION_NAME, s.RDB$FIELD_POSITION"));
        }
        // Tables go in first, so that one without columns would still show up. Firebird can pad
        // catalogue names with blanks, so each name is trimmed.
        for (const QVariantList &f : tablas)
            c.columnas[f.at(0).toString().trimmed()];
        for (const QVariantList &f : columnas)
            c.columnas[f.at(0).toString().trimmed()] << f.at(1).toString().trimmed() + (f.at(2).toInt() ? "*" : "");
        // Appends in query order, so a composite key keeps its column order. A Firebird key under
        // another constraint name was filtered out and makes the later comparison fail.
        for (const QVariantList &f : llaves)
            c.llave[f.at(0).toString().trimmed()] << f.at(1).toString().trimmed();
        return c;
    }

    std::unique_ptr<TFbTemporal> fb;
    std::unique_ptr<TMariaTemporal> maria;
    TSinkMensajes sink;
    // Built with the fixture, so the settings and the clock are in place before the test body asks
    // for the scripts.
    TSeccionAjustes ajustes;
};

} // namespace

TEST_P(ScriptVrb, NewRequestsDatabaseRunsToTheEnd)
{
    TListaScript script;
    ASSERT_TRUE(ScriptTablasVrb(Motor(), script));
    QString error;
    // Rows and options come after the tables they are inserted into. The error text is checked
    // once the whole script is joined.
    script += ScriptDatosVrb1(Motor()) + ScriptDatosVrb2() + ScriptOpcionesVrb(Motor(), QStringLiteral("sol-1"), error);
    ASSERT_TRUE(error.isEmpty());
    {
        // The block ends the module's connection before the checks start, so they read through
        // Db() what the script left in the database.
        TfrmModDatos m;
        ASSERT_TRUE(Abre(m, error)) << error.toStdString();
        // If a statement fails, the messages in the sink are printed with the assertion and show
        // the engine's reason.
        ASSERT_TRUE(EjecutaScriptNuevaBD(m, script, fVrbQZ)) << sink.Contenidos().join(QLatin1Char('\n')).toStdString();
        m.CierraConexiones();
    }
    EXPECT_TRUE(sink.Mensajes().isEmpty());

    // Tables and columns equal the requests name catalogues as sets.
    const TCatalogo real = Catalogo();
    // Names are gathered as sets, so a column name used in several tables counts once: 122 is the
    // number of different names, not of columns.
    QSet<QString> tablas, columnas, tablasCat, columnasCat;
    for (auto it = real.columnas.cbegin(); it != real.columnas.cend(); ++it) {
        tablas << it.key();
        // Takes a copy of each name because remove() changes it. The "*" has to go, or "X" and
        // "X*" would count as two names.
        for (QString c : it.value())
            columnas << c.remove(QLatin1Char('*'));
    }
    for (const char *t : EsquemaVrb::NOMBRES_TABLAS)
        tablasCat << QLatin1String(t);
    for (const char *c : EsquemaVrb::NOMBRES_CAMPOS)
        columnasCat << QLatin1String(c);
    // Fixed counts catch a name missing from both the script and the catalogue, which the set
    // comparison would let pass.
    EXPECT_EQ(tablas.size(), 19);
    EXPECT_EQ(columnas.size(), 122);
    EXPECT_EQ(tablas, tablasCat);
    EXPECT_EQ(columnas, columnasCat);
    // Column order, nullability and keys (named PK_ + table on Firebird) as the schema lists them.
    const TCatalogo esperado = Esperado(Maria());
    // Stricter than the sets above: each table must have its own columns, in order and with the
    // same nullability.
    EXPECT_EQ(real.columnas, esperado.columnas);
    EXPECT_EQ(real.llave, esperado.llave);
    // With 19 tables and 18 keys, the next check makes FOLIOS_QZ the only table without a primary
    // key.
    EXPECT_EQ(real.llave.size(), 18);
    EXPECT_FALSE(real.llave.contains(QStringLiteral("FOLIOS_QZ")));
    // The one column order stated here in the test itself: on MariaDB ID_CAT_DEPTOS comes before
    // ID_CAT_EMPRESAS, on Firebird after it.
    const QStringList usuarios = real.columnas.value(QStringLiteral("USUARIOS"));
    EXPECT_EQ(usuarios.indexOf(QStringLiteral("ID_CAT_DEPTOS")) < usuarios.indexOf(QStringLiteral("ID_CAT_EMPRESAS")),
              Maria());

    // Counts.
    const struct
    {
        // Country and state rows are stored per language: 237 countries in 3 languages make 711
        // rows, and 14 states make 42.
        const char *tabla;
        int filas;
    } cuentas[] = {{"SIS_TABLA_FOLIOS", 16}, {"SP_SOLICITUDES", 4},         {"SIS_IDIOMAS", 3},
                   {"USUARIOS", 3},          {"SIS_PAISES", 711},           {"SIS_ESTADOS_SOLICITUD", 42},
                   {"OPCIONES_CONF", 27},    {"CAT_EMPRESAS", 0},           {"SOLICITUDES", 0}};
    for (const auto &c : cuentas)
        EXPECT_EQ(Numero(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(c.tabla))), c.filas) << c.tabla;
    // The three user rows are one user, stored once per language under the same id.
    EXPECT_EQ(Numero(QStringLiteral("SELECT COUNT(*) FROM USUARIOS WHERE ID_USUARIOS = 1")), 3);

    // Folio counters: a new database starts at the top level of its pack table.
    QMap<int, qint64> contadores;
    for (const QVariantList &f : Filas(QStringLiteral("SELECT ID_SIS_TABLA_FOLIOS, ACTUAL_TABLA_FOLIOS FROM SIS_TABLA_FOLIOS")))
        contadores[f.at(0).toInt()] = f.at(1).toLongLong();
    // Only the counters that do not start at zero are listed. In the loop a listed row must match,
    // a row not listed must be 0, and a row missing from the table reads as -1 and fails.
    const QMap<int, qint64> puestos = {{9, 14}, {10, 3}, {11, 237}, {12, 13}, {15, 1}, {16, 5}};
    for (int i = 1; i <= 16; ++i)
        EXPECT_EQ(contadores.value(i, -1), puestos.value(i, 0)) << "folio row " << i;
    // Compared by the engine: the driver may read NUMERIC(18) through a double.
    EXPECT_EQ(Numero(QStringLiteral("SELECT COUNT(*) FROM SIS_TABLA_FOLIOS WHERE MAXIMO_TABLA_FOLIOS = 999999999999999999")),
              3);
    // A missing row would also read as null, but the loop above has already shown that row 4
    // exists.
    EXPECT_TRUE(Valor(QStringLiteral("SELECT CAMPO_DESC_SIS_TABLA_FOLIOS FROM SIS_TABLA_FOLIOS WHERE ID_SIS_TABLA_FOLIOS = 4"))
                    .isNull());

    // Pack rows: the keys and descriptions the upgrade engine knows, dated the day of creation.
    const QList<QVariantList> packs = Filas(QStringLiteral(
        "SELECT ID_SP_SOLICITUDES, CVE_SP_SOLICITUDES, FECHA_SP_SOLICITUDES, VINC_SP_SOLICITUDES "
        "FROM SP_SOLICITUDES ORDER BY ID_SP_SOLICITUDES"));
    // An assertion rather than an expectation, because the lines below index into the list. The
    // ORDER BY makes position 3 the fourth pack.
    ASSERT_EQ(packs.size(), 4);
    EXPECT_EQ(packs.at(3).at(1).toString(), QStringLiteral("PACK_0004"));
    EXPECT_EQ(packs.at(2).at(3).toString(), QStringLiteral("Se habilita la encuesta de satisfacción"));
    // The clock was fixed at 17:45, yet the stored value must be midnight of that day.
    for (const QVariantList &p : packs)
        EXPECT_EQ(p.at(2).toDateTime(), QDateTime(QDate(2031, 5, 6), QTime(0, 0)));

    // The administrator: the installation's values, quotes and backslash kept.
    const QList<QVariantList> admin = Filas(QStringLiteral(
        "SELECT NOMBRE_USUARIOS, CONTRASENIA_USUARIOS, PREGUNTA_USUARIOS, RESPUESTA_USUARIOS, CORREO_USUARIOS, "
        "ES_ADMINISTRADOR, DIAS_SOLICITUD_USUARIOS, TELEFONO_USUARIOS, CORREOENV_USUARIOS, ID_CAT_EMPRESAS "
        "FROM USUARIOS WHERE ID_SIS_IDIOMAS = 2"));
    // The language filter picks one of the user's three rows.
    ASSERT_EQ(admin.size(), 1);
    EXPECT_EQ(admin.at(0).at(0).toString(), QStringLiteral("Administrador"));
    // The value written to the settings file comes back character for character, so its quote and
    // backslash survived the SQL literal.
    EXPECT_EQ(admin.at(0).at(1).toString(), QStringLiteral("Cl'a\\ve Ñ"));
    EXPECT_EQ(admin.at(0).at(2).toString(), QStringLiteral("¿Color favorito?"));
    EXPECT_EQ(admin.at(0).at(3).toString(), QStringLiteral("Azul"));
    EXPECT_EQ(admin.at(0).at(4).toString(), QStringLiteral("admin@example.org"));
    EXPECT_EQ(admin.at(0).at(5).toInt(), 1);
    EXPECT_EQ(admin.at(0).at(6).toInt(), 20);
    EXPECT_EQ(admin.at(0).at(7).toString(), QString());
    // The telephone has to be an empty string and not NULL. The text comparison before this cannot
    // tell, because NULL also turns into "". The company below is the opposite case and must be
    // NULL.
    EXPECT_FALSE(admin.at(0).at(7).isNull());
    EXPECT_EQ(admin.at(0).at(8).toInt(), 0);
    EXPECT_TRUE(admin.at(0).at(9).isNull());

    // Telling rows, accents unchanged.
    const struct
    {
        // Both texts are UTF-8 bytes and are decoded with fromUtf8 in the loop, so the accents do
        // not depend on the local encoding.
        const char *sql, *valor;
    } textos[] = {
        {"SELECT DESC_SIS_IDIOMAS FROM SIS_IDIOMAS WHERE ID_SIS_IDIOMAS = 2", "Español"},
        {"SELECT DESC_SIS_IDIOMAS FROM SIS_IDIOMAS WHERE ID_SIS_IDIOMAS = 3", "Português"},
        {"SELECT CVE_SIS_IDIOMAS FROM SIS_IDIOMAS WHERE ID_SIS_IDIOMAS = 1", "EN"},
        {"SELECT DESC_SIS_PAISES FROM SIS_PAISES WHERE ID_SIS_PAISES = 1 AND ID_SIS_IDIOMAS = 1", "AFGHANISTAN"},
        {"SELECT DESC_SIS_PAISES FROM SIS_PAISES WHERE ID_SIS_PAISES = 1 AND ID_SIS_IDIOMAS = 2", "AFGHANISTAN"},
        {"SELECT DESC_SIS_PAISES FROM SIS_PAISES WHERE ID_SIS_PAISES = 1 AND ID_SIS_IDIOMAS = 3", "AFEGANISTÃO"},
        {"SELECT CODIGO_SIS_PAISES FROM SIS_PAISES WHERE ID_SIS_PAISES = 237 AND ID_SIS_IDIOMAS = 3", "ZW"},
        {"SELECT DESC_SIS_PAISES FROM SIS_PAISES WHERE ID_SIS_PAISES = 237 AND ID_SIS_IDIOMAS = 3", "ZIMBABWE"},
        {"SELECT DESC_SIS_PAISES FROM SIS_PAISES WHERE ID_SIS_PAISES = 49 AND ID_SIS_IDIOMAS = 2",
         "CONGO, REPÚBLICA DEMOCRÁTICA DEL"},
        {"SELECT DESC_SIS_PAISES FROM SIS_PAISES WHERE ID_SIS_PAISES = 173 AND ID_SIS_IDIOMAS = 3", "PAQUISTÃO"},
        {"SELECT DESC_SIS_ESTADOS_SOLICITUD FROM SIS_ESTADOS_SOLICITUD WHERE ID_SIS_ESTADOS_SOLICITUD = 14 "
         "AND ID_SIS_IDIOMAS = 3", "MENSAJE (SMS) ENVIADO"},
        {"SELECT DESC_SIS_ESTADOS_SOLICITUD FROM SIS_ESTADOS_SOLICITUD WHERE ID_SIS_ESTADOS_SOLICITUD = 9 "
         "AND ID_SIS_IDIOMAS = 3", "SOLICITUDE EXCLUÍDA DO QZ"},
        {"SELECT DESC_SIS_ESTADOS_SOLICITUD FROM SIS_ESTADOS_SOLICITUD WHERE ID_SIS_ESTADOS_SOLICITUD = 13 "
         "AND ID_SIS_IDIOMAS = 2", "E-MAIL ENVIADO"},
        {"SELECT VALOR_OPCIONES_CONF FROM OPCIONES_CONF WHERE CVE_OPCIONES_CONF = 'MOST_BD_NVA' AND ID_SIS_IDIOMAS = 2",
         "1"},
        {"SELECT VALOR_OPCIONES_CONF FROM OPCIONES_CONF WHERE CVE_OPCIONES_CONF = 'HABILITA_PREG3' AND ID_SIS_IDIOMAS = 3",
         "0"},
        {"SELECT VALOR_OPCIONES_CONF FROM OPCIONES_CONF WHERE CVE_OPCIONES_CONF = 'PREGUNTA2' AND ID_SIS_IDIOMAS = 2",
         "La disponibilidad mostrada por el personal técnico fue:"},
    };
    for (const auto &t : textos)
        EXPECT_EQ(Texto(QString::fromUtf8(t.sql)), QString::fromUtf8(t.valor)) << t.sql;
    // Of the 27 option rows, 6 hold no value. They are counted by the engine because Texto would
    // show them as "".
    EXPECT_EQ(Numero(QStringLiteral("SELECT COUNT(*) FROM OPCIONES_CONF WHERE VALOR_OPCIONES_CONF IS NULL")), 6);
    EXPECT_EQ(Numero(QStringLiteral("SELECT COUNT(*) FROM OPCIONES_CONF WHERE TIPO_VALOR_OPCIONES_CONF = 'C'")), 27);
}

// The name generator labels the two runs Firebird and MariaDB instead of 0 and 1.
INSTANTIATE_TEST_SUITE_P(Motores, ScriptVrb, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool> &i) { return i.param ? "MariaDB" : "Firebird"; });
