/*
 * Loads the complete row scripts into temporary Firebird and MariaDB databases and reads the
 * results back, so that the rows are proved against real engines and not just as text. Every pass
 * builds a fresh TBase through NuevaBase, turns the script lines into statements, runs them, and
 * then queries counters, row counts and texts. The fixture puts an installation file with the
 * administrator password in place before the test body, since the user rows need it. One test
 * loads the full base of each family; the other runs only the permission and group scripts, joined
 * in the upgrade's way.
 */
#include <gtest/gtest.h>
#include <QDate>
#include <QSqlQuery>
#include <memory>
#include "QZPruebas.h"
#include "QZTablaPrueba.h"
#include "keb_pruebas.h"
#include "modDatosTipos.h"
#include "modScriptsKEB.h"

namespace {

// A password of the full 64 characters, with a quote, a backslash and an accent.
const QString USTR_CONTRASENIA = QStringLiteral("Ad'min\\QZ ñ").leftJustified(64, QLatin1Char('x'));

// Owns one temporary database. Only the pointer for the chosen engine is set, and Db() relies on
// this: it takes Firebird if Fb is filled and otherwise uses Maria without a check. NuevaBase
// fills all the fields.
struct TBase
{
    TMotor Motor;
    int intProveedor;
    std::unique_ptr<TFbTemporal> Fb;
    std::unique_ptr<TMariaTemporal> Maria;
    QSqlDatabase Db() { return Fb ? Fb->Db() : Maria->Db(); }
};

std::unique_ptr<TBase> NuevaBase(TMotor pMotor)
{
    auto b = std::make_unique<TBase>();
    b->Motor = pMotor;
    if (pMotor == TMotor::Firebird) {
        b->intProveedor = INT_PRV_BD_FIREBI;
        b->Fb = std::make_unique<TFbTemporal>();
    } else {
        b->intProveedor = INT_PRV_BD_MARIA;
        b->Maria = std::make_unique<TMariaTemporal>(QStringLiteral("keb"));
    }
    // A named handle is needed because CreaTablasPrueba takes a non-const reference. Copies of a
    // QSqlDatabase share one connection, so the tables exist for every later Db() call.
    QSqlDatabase db = b->Db();
    CreaTablasPrueba(db, pMotor);
    return b;
}

qint64 Numero(QSqlDatabase &pDb, const QString &pustSql) { return Valor(pDb, pustSql).toLongLong(); }

QString Texto(QSqlDatabase &pDb, const QString &pustSql)
{
    const QVariant v = Valor(pDb, pustSql);
    // A driver may deliver a text column as bytes; these are read as UTF-8 so that accents compare
    // equal on both engines.
    return v.typeId() == QMetaType::QByteArray ? QString::fromUtf8(v.toByteArray()) : v.toString();
}

// Expected counters after the whole row script: row, table, inventory, tools.
QList<QStringList> ContadoresEsperados()
{
    return LeeTablaPrueba(QStringLiteral("dbcreate/tests/data/keb_contadores.tsv"));
}

QStringList Indices(QSqlDatabase &pDb, TMotor pMotor)
{
    QSqlQuery q(pDb);
    // The underscore is a wildcard in LIKE, so it is escaped to match only names that really start
    // with "IX_". Firebird needs the ESCAPE clause for that, while MariaDB takes the backslash by
    // default. STATISTICS has one row per indexed column, hence the DISTINCT.
    const QString sql = pMotor == TMotor::Firebird
                            ? QStringLiteral("SELECT TRIM(RDB$INDEX_NAME) FROM RDB$INDICES WHERE RDB$INDEX_NAME LIKE 'IX\\_%' ESCAPE '\\'")
                            : QStringLiteral("SELECT DISTINCT INDEX_NAME FROM information_schema.STATISTICS "
                                             "WHERE TABLE_SCHEMA = DATABASE() AND INDEX_NAME LIKE 'IX\\_%'");
    EXPECT_TRUE(q.exec(sql));
    QStringList r;
    while (q.next())
        r << q.value(0).toString().trimmed();
    // The servers promise no order here, and the caller compares with an alphabetical list.
    r.sort();
    return r;
}

class FilasKEBBD : public ::testing::TestWithParam<TMotor>
{
protected:
    // A member, so it is built before each test body and destroyed after it; the scripts can read
    // the password throughout.
    TInstalacionPrueba FInstalacion{USTR_CONTRASENIA};
};

} // namespace

TEST_P(FilasKEBBD, BaseCompletaDeCadaFamilia)
{
    const QList<QStringList> contadores = ContadoresEsperados();
    ASSERT_EQ(contadores.size(), 57);
    for (const bool inventario : {true, false}) {
        SCOPED_TRACE(inventario ? "inventarios" : "herramientas");
        // A new database for each family, as the same keys loaded twice would collide. db is
        // declared after base and so is released first.
        auto base = NuevaBase(GetParam());
        QSqlDatabase db = base->Db();
        // The common rows go in before those of the family, which brings the counters to their
        // final values. Both families share the first two scripts.
        const TListaScript script = ScriptDatosComunesKEB1() + ScriptDatosComunesKEB2() +
                                    (inventario ? ScriptDatosKEB(base->intProveedor) : ScriptDatosDWO(base->intProveedor));
        ASSERT_NO_THROW(EjecutaSentencias(db, base->Motor, SentenciasScript(script)));

        for (const QStringList &c : contadores) {
            SCOPED_TRACE(c[1].toStdString());
            // The chosen column follows the family: c[2] for inventories, c[3] for tools.
            EXPECT_EQ(Numero(db, QStringLiteral("SELECT ACTUAL_TABLA_FOLIOS FROM SIS_TABLA_FOLIOS WHERE ID_SIS_TABLA_FOLIOS = ") + c[0]),
                      (inventario ? c[2] : c[3]).toLongLong());
        }
        EXPECT_EQ(Numero(db, QStringLiteral("SELECT COUNT(*) FROM SIS_TABLA_FOLIOS")), 57);
        EXPECT_EQ(Numero(db, QStringLiteral("SELECT COUNT(*) FROM SIS_PAISES")), 711);
        // 711 rows over three languages leave 237 countries, so each code must be the same in all
        // three and belong to one country.
        EXPECT_EQ(Numero(db, QStringLiteral("SELECT COUNT(DISTINCT CODIGO_SIS_PAISES) FROM SIS_PAISES")), 237);
        EXPECT_EQ(Numero(db, QStringLiteral("SELECT COUNT(*) FROM SP_KEB")), 14);
        // The oldest date being today means that no package row carries an earlier one.
        EXPECT_EQ(Valor(db, QStringLiteral("SELECT MIN(FECHA_SP_KEB) FROM SP_KEB")).toDate(), QDate::currentDate());
        EXPECT_EQ(Indices(db, base->Motor),
                  (QStringList{"IX_KDX_ALM", "IX_KDX_NIV", "IX_KDX_RPTO", "IX_KDX_RPTO_ALM", "IX_MOVTO_RPTO_ALM",
                               "IX_NIV_ALM", "IX_NIV_RPTO"}));
        // The module count drives two tables: 18 * 3 = 54 rows for inventories and 14 * 3 = 42 for
        // tools, both in the modules and in the permissions without a user.
        const int modulos = inventario ? 18 : 14;
        EXPECT_EQ(Numero(db, QStringLiteral("SELECT COUNT(*) FROM USUARIO_GRUPOS_PERMISO")), 9);
        EXPECT_EQ(Numero(db, QStringLiteral("SELECT COUNT(*) FROM SIS_PROGRAMA_MODULOS")), modulos * 3);
        EXPECT_EQ(Numero(db, QStringLiteral("SELECT COUNT(*) FROM USUARIO_PERMISOS WHERE ID_USUARIOS IS NULL")), modulos * 3);
        EXPECT_EQ(Numero(db, QStringLiteral("SELECT COUNT(*) FROM SIS_PROGRAMA_GRUPOS")), 87);
        EXPECT_EQ(Numero(db, QStringLiteral("SELECT COUNT(*) FROM SIS_TIPOS_PROCESO_BTRANS")), 9);
        // The two status tables exclude each other: a family fills its own and leaves the other
        // empty.
        EXPECT_EQ(Numero(db, QStringLiteral("SELECT COUNT(*) FROM SIS_VALE_STAT")), inventario ? 21 : 0);
        EXPECT_EQ(Numero(db, QStringLiteral("SELECT COUNT(*) FROM SIS_ESTADOS_DEV_HERR")), inventario ? 0 : 15);

        // Texts come back as written: the root folder, accents, the password.
        EXPECT_EQ(Texto(db, QStringLiteral("SELECT NOMBRE_ARCHIVOS_ADJUNTOS FROM ARCHIVOS_ADJUNTOS WHERE ID_ARCHIVOS_ADJUNTOS = 1")),
                  QStringLiteral("\\"));
        EXPECT_EQ(Texto(db, QStringLiteral("SELECT NOMBRE_IMAGENES FROM IMAGENES WHERE ID_IMAGENES = 1")), QStringLiteral("\\"));
        // This covers quoting and length in one go: the quote, the backslash, the accent and all
        // 64 characters must survive the trip through the script and the engine.
        EXPECT_EQ(Texto(db, QStringLiteral("SELECT CONTRASENIA_USUARIOS FROM USUARIOS WHERE ID_USUARIOS = 1")), USTR_CONTRASENIA);
        EXPECT_EQ(Texto(db, QStringLiteral("SELECT DESC_CAT_ALMACENES FROM CAT_ALMACENES")), QStringLiteral("Almacén general"));
        EXPECT_EQ(Texto(db, QStringLiteral("SELECT ABREVIATURA_CAT_DIVISAS FROM CAT_DIVISAS")), QStringLiteral(" "));
        EXPECT_EQ(Texto(db, QStringLiteral("SELECT DESC_SIS_PAISES FROM SIS_PAISES WHERE ID_SIS_PAISES = 235 AND ID_SIS_IDIOMAS = 3")),
                  QStringLiteral("JUGOSLÁVIA"));
        EXPECT_EQ(Numero(db, QStringLiteral("SELECT COUNT(*) FROM USUARIOS WHERE CONTRASENIA_USUARIOS IS NULL")), 1);
    }
}

TEST_P(FilasKEBBD, PermisosUnidosSinBlanco)
{
    // The way the upgrade runs them: lines joined with nothing between, comments left in.
    for (const bool inventario : {true, false}) {
        SCOPED_TRACE(inventario);
        auto base = NuevaBase(GetParam());
        QSqlDatabase db = base->Db();
        // The first 57 statements are the counter rows. They are loaded alone because the scripts
        // below set some of them, and an UPDATE on an absent row would change nothing without an
        // error.
        const QStringList folios = SentenciasScript(ScriptDatosComunesKEB1()).mid(0, 57);
        ASSERT_NO_THROW(EjecutaSentencias(db, base->Motor, folios));
        TListaScript permisos, grupos;
        ScriptPermisosKEB(permisos, inventario);
        ScriptGruposProgramaKEB(grupos, inventario);
        // With no blank added between lines, a line that lacks its own separator would fuse two
        // words, and a "--" comment would swallow the rest of the statement. Running the result on
        // the engine reveals both.
        ASSERT_NO_THROW(EjecutaSentencias(db, base->Motor, SentenciasSinBlanco(permisos)));
        ASSERT_NO_THROW(EjecutaSentencias(db, base->Motor, SentenciasSinBlanco(grupos)));
        const int modulos = inventario ? 18 : 14;
        EXPECT_EQ(Numero(db, QStringLiteral("SELECT COUNT(*) FROM USUARIO_PERMISOS")), modulos * 3);
        EXPECT_EQ(Numero(db, QStringLiteral("SELECT COUNT(*) FROM SIS_PROGRAMA_MODULOS")), modulos * 3);
        EXPECT_EQ(Numero(db, QStringLiteral("SELECT COUNT(*) FROM SIS_PROGRAMA_GRUPOS")), 87);
        // These five counters end at the same value for both families, even though the number of
        // modules differs.
        for (const auto &[fila, valor] : {std::pair{54, 3}, {44, 21}, {55, 63}, {50, 3}, {43, 35}})
            EXPECT_EQ(Numero(db, QStringLiteral("SELECT ACTUAL_TABLA_FOLIOS FROM SIS_TABLA_FOLIOS WHERE ID_SIS_TABLA_FOLIOS = %1").arg(fila)),
                      valor) << fila;
    }
}

INSTANTIATE_TEST_SUITE_P(Motores, FilasKEBBD, ::testing::Values(TMotor::Firebird, TMotor::MariaDB),
                         [](const auto &i) { return i.param == TMotor::Firebird ? "Firebird" : "MariaDB"; });
