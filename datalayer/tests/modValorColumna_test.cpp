// Values from outside checked against the target column's type, on embedded Firebird and MariaDB:
// what passes is what the row then holds; SQL Server and Oracle catalogues as scripted rows.
#include <gtest/gtest.h>
#include <QDateTime>
#include "QZError.h"
#include "QZPruebasAcceso.h"
#include "modDatos.h"
#include "modValorColumna.h"

namespace {

// One row of the value table: the target column, the value as it comes from outside and the
// expected outcome. The column name is also searched for in the error text, so its spelling here
// must match the one the message prints.
struct TCaso
{
    const char *columna;
    QVariant valor;
    // Empty: accepted; else a piece of the error text.
    const char *error;
};

// The list is built on the first call and shared by the runs on both engines, which walk it in the
// same order.
const QList<TCaso> &Casos()
{
    // The values sit on the edges of each column. NUMERIC(18,0) takes 123456789012345 but not
    // 10^18, which has 19 digits. INTEGER refuses 2147483648, one above its maximum, yet takes its
    // minimum even as a double. NUMERIC(15,2) leaves 13 digits before the point, so
    // 1234567890123.45 passes and 1e13, with 14, does not. VARCHAR(10) takes the 10 characters of
    // "diez letra" and refuses the 11 of "once letras". Dates must exist in the calendar:
    // 2024-02-29 does, 2024-02-31 does not.
    static const QList<TCaso> casos = {
        {"ID", QVariant(1e300), "fuera del intervalo"},
        {"ID", QVariant(12.0), ""},
        {"ID", QVariant(12.5), "no es un número entero"},
        {"ID", QStringLiteral("x; DROP TABLE EQUIPO"), "no es un número entero"},
        {"ID", QStringLiteral(" 42 "), ""},
        {"ID", QVariant(qlonglong(1000000000000000000LL)), "fuera del intervalo"},
        {"ID", QVariant(qlonglong(123456789012345LL)), ""},
        {"N", QVariant(qlonglong(2147483648LL)), "fuera del intervalo"},
        {"N", QVariant(-2147483648.0), ""},
        {"S", QVariant(40000), "fuera del intervalo"},
        {"IMPORTE", QVariant(1234567890123.45), ""},
        {"IMPORTE", QVariant(1e13), "dígitos"},
        {"IMPORTE", QStringLiteral("12.345"), ""},
        {"IMPORTE", QStringLiteral("doce"), "no es un número"},
        {"REAL8", QVariant(1e300), ""},
        {"REAL8", QStringLiteral("nan"), "no es un número"},
        {"TEXTO", QStringLiteral("diez letra"), ""},
        {"TEXTO", QStringLiteral("once letras"), "más de 10 caracteres"},
        {"TEXTO", QVariant(qlonglong(7)), ""},
        {"FECHA", QStringLiteral("no es fecha"), "no es una fecha válida"},
        {"FECHA", QStringLiteral("2024-02-31"), "no es una fecha válida"},
        {"FECHA", QVariant(5.0), "no es una fecha válida"},
        {"FECHA", QDate(2024, 2, 29), ""},
        {"FECHA", QStringLiteral("2024-03-09"), ""},
        {"FECHAHORA", QStringLiteral("2024-03-09 10:20:30"), ""},
        {"FECHAHORA", QDateTime(QDate(2024, 3, 9), QTime(10, 0)), ""},
        {"FECHAHORA", QStringLiteral("2024-13-09 10:20:30"), "no es una fecha válida"},
    };
    return casos;
}

// Runs each test once per engine: the parameter is false for Firebird and true for MariaDB.
class ValorColumna : public ::testing::TestWithParam<bool>
{
protected:
    // Builds a temporary database and one table per test, so no rows carry over. The ASSERT macros
    // end the setup at the first failure, and the test body is then not run.
    void SetUp() override
    {
        const bool maria = GetParam();
        if (maria) {
            pMaria = std::make_unique<TMariaTemporal>(QStringLiteral("valcol"));
            acceso.AsignaDe(*pMaria);
        } else {
            pFb = std::make_unique<TFbTemporal>();
            acceso.AsignaDe(*pFb);
        }
        QString e;
        ASSERT_TRUE(m.AbreConx(acceso.servidor, acceso.base, acceso.usuario, acceso.clave, acceso.motor, e))
            << e.toStdString();
        // Only two type names differ between the engines: %1 is the 8-byte floating type and %2
        // the date with time. The other columns share one declaration, so the cases need no
        // variant per engine.
        ASSERT_TRUE(m.EjecutaSQL(QStringLiteral("CREATE TABLE Destino (ID NUMERIC(18,0) NOT NULL PRIMARY KEY, "
                                                "N INTEGER, S SMALLINT, IMPORTE NUMERIC(15,2), REAL8 %1, "
                                                "TEXTO VARCHAR(10), FECHA DATE, FECHAHORA %2)")
                                     .arg(maria ? QLatin1String("DOUBLE") : QLatin1String("DOUBLE PRECISION"),
                                          maria ? QLatin1String("DATETIME") : QLatin1String("TIMESTAMP")),
                                 e))
            << e.toStdString();
    }
    // Members are destroyed in reverse order of declaration: m goes first and the temporary
    // databases last. Moving m above them would remove the database while the connection object
    // still exists.
    std::unique_ptr<TFbTemporal> pFb;
    std::unique_ptr<TMariaTemporal> pMaria;
    TAccesoPrueba acceso;
    TfrmModDatos m{nullptr, TModoTransaccion::mtServicio};
};

// Converts each case and, when it is accepted, writes it to the real table and reads it back. This
// shows that the converter's verdict agrees with what the engine stores.
TEST_P(ValorColumna, EachValueIsConvertedToItsColumnOrNamedWithTheColumn)
{
    const QList<TColumnaDestino> columnas = LeeColumnasDestino(m, QStringLiteral("DESTINO"));
    ASSERT_EQ(columnas.size(), 8);
    // Table and column are asked for in a different case from the CREATE TABLE, so both lookups
    // must ignore case. An unknown column gives a null pointer, not an exception.
    EXPECT_EQ(BuscaColumnaDestino(columnas, QStringLiteral("importe"))->ustNombre.toUpper(), QStringLiteral("IMPORTE"));
    EXPECT_EQ(BuscaColumnaDestino(columnas, QStringLiteral("NO_HAY")), nullptr);
    int id = 0;
    for (const TCaso &c : Casos()) {
        SCOPED_TRACE(std::string(c.columna) + " <- " + c.valor.toString().toStdString());
        const TColumnaDestino *col = BuscaColumnaDestino(columnas, QLatin1String(c.columna));
        ASSERT_NE(col, nullptr);
        // A marker value: if it is still there after an error, the converter has not touched its
        // output.
        QVariant convertido(QStringLiteral("sin tocar"));
        const QString error = ConvierteValorColumna(*col, c.valor, convertido);
        // A refusal must give the reason, the column and the value, and leave the output alone.
        // Nothing is sent to the database for these cases.
        if (*c.error) {
            EXPECT_TRUE(error.contains(QString::fromUtf8(c.error))) << error.toStdString();
            EXPECT_TRUE(error.contains(QLatin1String(c.columna))) << error.toStdString();
            // Just the first 20 characters are required, which leaves the message free to shorten
            // a longer value.
            EXPECT_TRUE(error.contains(c.valor.toString().left(20))) << error.toStdString();
            EXPECT_EQ(convertido, QVariant(QStringLiteral("sin tocar")));
            continue;
        }
        ASSERT_TRUE(error.isEmpty()) << error.toStdString();
        // What passes is held by the column as it is.
        QString e;
        const QString nombre = QString::fromLatin1(c.columna);
        // ID is the mandatory key, so every insert needs it. In the ID cases the converted value
        // is itself the key; in the others a counter supplies it and the value goes to the second
        // column.
        const bool esId = nombre == QLatin1String("ID");
        QVariantList valores{esId ? convertido : QVariant(++id)};
        QString sql = QStringLiteral("INSERT INTO Destino (ID) VALUES (?)");
        if (!esId) {
            // A column name cannot be a bound parameter, so it is placed in the text from the
            // fixed case list. The value itself is bound.
            sql = QStringLiteral("INSERT INTO Destino (ID, %1) VALUES (?, ?)").arg(nombre);
            valores << convertido;
        }
        // Emptying the table first keeps the later SELECT at exactly one row and prevents key
        // clashes between cases.
        ASSERT_TRUE(m.EjecutaSQL(QStringLiteral("DELETE FROM Destino"), e)) << e.toStdString();
        ASSERT_TRUE(m.EjecutaSQL(sql, e, valores)) << e.toStdString();
        const TFilasLector f = m.LeeFilas(QStringLiteral("SELECT %1 FROM Destino").arg(QLatin1String(c.columna)), {});
        ASSERT_EQ(f.Filas.size(), 1);
        const QVariant leido = f.Filas[0][0];
        // The comparison follows the converted type. Doubles allow for the last bits, dates are
        // compared without any time part the driver may add, and the rest, date-times included, is
        // compared as text.
        if (convertido.metaType().id() == QMetaType::Double)
            EXPECT_DOUBLE_EQ(leido.toDouble(), convertido.toDouble());
        else if (convertido.metaType().id() == QMetaType::QDate)
            EXPECT_EQ(leido.toDate(), convertido.toDate());
        else
            EXPECT_EQ(leido.toString(), convertido.toString());
    }
}

TEST_P(ValorColumna, ANullStaysNullAndAMissingTableIsNamed)
{
    const QList<TColumnaDestino> columnas = LeeColumnasDestino(m, QStringLiteral("Destino"));
    // Starts with a value that is not null, so the check below proves that the conversion wrote
    // the null.
    QVariant v = 3;
    EXPECT_TRUE(ConvierteValorColumna(columnas.at(0), QVariant(), v).isEmpty());
    EXPECT_TRUE(v.isNull());
    // A missing table is reported by exception, unlike a bad value, whose text is returned by the
    // converter.
    EXPECT_TRUE(MensajeExcepcion([&] { LeeColumnasDestino(m, QStringLiteral("NO_EXISTE")); }).contains(u"NO_EXISTE"));
}

// The generator puts the engine's name at the end of each test name in place of an index.
INSTANTIATE_TEST_SUITE_P(Motores, ValorColumna, ::testing::Values(false, true),
                         [](const auto &i) { return i.param ? "MariaDB" : "FirebirdEmbebido"; });

// Checks the catalogue reading for two engines without a server: the rows are scripted and the
// statements recorded.
TEST(ValorColumnaTexto, SqlServerAndOracleCataloguesGiveTheSameClasses)
{
    // An engine, the piece of text that its catalogue query contains, and the rows to answer with.
    // Each row gives name, type, precision, scale and length, with nulls where the type has no
    // such figure.
    struct TMotor
    {
        int motor;
        const char *patron;
        QList<QVariantList> filas;
    };
    const QList<TMotor> motores = {
        {INT_PRV_BD_SQLSRV, "INFORMATION_SCHEMA.COLUMNS",
         {{"ID", "numeric", 18, 0, QVariant()}, {"T", "nvarchar", QVariant(), QVariant(), 10},
          {"F", "datetime", QVariant(), QVariant(), QVariant()}}},
        {INT_PRV_BD_ORACLE, "USER_TAB_COLUMNS",
         {{"ID", "NUMBER", 18, 0, QVariant()}, {"T", "NVARCHAR2", QVariant(), QVariant(), 10},
          {"F", "DATE", QVariant(), QVariant(), QVariant()}}},
    };
    for (const TMotor &p : motores) {
        SCOPED_TRACE(p.motor);
        TfrmModDatos m(nullptr, TModoTransaccion::mtServicio);
        // Recording must be on before AbreConx, because the server and base named there do not
        // exist.
        m.ActivaGrabacion();
        QString e;
        ASSERT_TRUE(m.AbreConx(QStringLiteral("srv"), QStringLiteral("bd"), QStringLiteral("u"), QStringLiteral("c"),
                               p.motor, e));
        // The headings A to E carry no meaning, so LeeColumnasDestino has to take the fields by
        // position.
        m.GuionFilas(QLatin1String(p.patron), {"A", "B", "C", "D", "E"}, p.filas);
        const QList<TColumnaDestino> c = LeeColumnasDestino(m, QStringLiteral("Destino"));
        ASSERT_EQ(c.size(), 3);
        // The table name must travel as the only bound value of the catalogue query.
        ASSERT_EQ(m.SentenciasGrabadas().last().Valores, QVariantList{QStringLiteral("Destino")});
        QVariant v;
        EXPECT_FALSE(ConvierteValorColumna(c[0], 1e300, v).isEmpty());
        EXPECT_TRUE(ConvierteValorColumna(c[0], qlonglong(5), v).isEmpty());
        EXPECT_FALSE(ConvierteValorColumna(c[1], QStringLiteral("once letras"), v).isEmpty());
        EXPECT_FALSE(ConvierteValorColumna(c[2], QStringLiteral("no es fecha"), v).isEmpty());
        // Oracle's DATE also holds a time of day, so 10:00 has to survive there just as in a SQL
        // Server datetime.
        EXPECT_TRUE(ConvierteValorColumna(c[2], QStringLiteral("2024-03-09 10:00:00"), v).isEmpty());
        EXPECT_EQ(v.toDateTime(), QDateTime(QDate(2024, 3, 9), QTime(10, 0)));
    }
}

} // namespace
