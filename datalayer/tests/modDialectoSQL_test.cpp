// The dialect fragments as text, for every engine form.
#include <gtest/gtest.h>
#include <QLocale>
#include "QZError.h"
#include "QZPruebas.h"
#include "modDatosTipos.h"
#include "modDialectoSQL.h"

namespace {
const QString SRV = QStringLiteral("cnxMSQLSvr"), ORA = QStringLiteral("cnxOracle"), FB = QStringLiteral("cnxFireBird"),
              MARIA = QStringLiteral("cnxMariaDB"), MY = QStringLiteral("cnxMySQL"), OTRA = QStringLiteral("cnxOtras");

// The connection name that goes with each engine code.
QString CnxDe(int codigo)
{
    // Codes 6 and 8 share one name, while 3, 4 and 7 have no case of their own and fall to the
    // default. A new engine code without a case here would run under that default name.
    switch (codigo) {
    case 0: return SRV;
    case 1: return ORA;
    case 2: return FB;
    case 5: return MARIA;
    case 6:
    case 8: return MY;
    default: return OTRA;
    }
}

// Month, day, minute and second are single digits, so a missing leading zero would show in the
// expected text, and hour 14 tells a 24-hour clock from a 12-hour one.
TDateTime Fecha() { return QDateTimeATDateTime(QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9))); }

struct TCasoCodigo
{
    int codigo;
    const char *fecha, *fechaHora, *upper, *union_, *tablas;
};

// Codes 3, 4 and 7 pin the fallback: dates and the table query come out empty, the column is left
// without UPPER, and the selects are still joined by UNION. Code 1 is the one row that expects
// UNION ALL.
const TCasoCodigo CASOS_CODIGO[] = {
    {0, "CONVERT(DATETIME,'2024-03-05',102)", "CONVERT(DATETIME,'2024-03-05 14:07:09',120)", "UPPER(C)", "S1 UNION S2",
     "SELECT TABLE_NAME FROM INFORMATION_SCHEMA.TABLES WHERE TABLE_TYPE = 'BASE TABLE' ORDER BY TABLE_NAME"},
    {1, "TO_Date('2024-03-05', 'yyyy-mm-dd')", "TO_Date('2024-03-05 14:07:09', 'yyyy-mm-dd hh24:mi:ss')", "UPPER(C)",
     "S1 UNION ALL S2", "select table_name from user_tables ORDER BY table_name"},
    {2, "CAST('2024-03-05' AS TIMESTAMP)", "CAST('2024-03-05 14:07:09' AS TIMESTAMP)", "UPPER(C)", "S1 UNION S2",
     "select rdb$relation_name from rdb$relations where (rdb$view_blr is null) and (rdb$system_flag is null or "
     "rdb$system_flag = 0) ORDER BY rdb$relation_name"},
    {3, "", "", "C", "S1 UNION S2", ""},
    {4, "", "", "C", "S1 UNION S2", ""},
    {5, "STR_TO_DATE('2024-03-05', '%Y-%m-%d')", "STR_TO_DATE('2024-03-05 14:07:09', '%Y-%m-%d %H:%i:%S')", "UPPER(C)",
     "S1 UNION S2", "show tables"},
    {6, "STR_TO_DATE('2024-03-05', '%Y-%m-%d')", "STR_TO_DATE('2024-03-05 14:07:09', '%Y-%m-%d %H:%i:%S')", "UPPER(C)",
     "S1 UNION S2", "show tables"},
    {7, "", "", "C", "S1 UNION S2", ""},
    {8, "STR_TO_DATE('2024-03-05', '%Y-%m-%d')", "STR_TO_DATE('2024-03-05 14:07:09', '%Y-%m-%d %H:%i:%S')", "UPPER(C)",
     "S1 UNION S2", "show tables"},
};

TEST(Dialecto, RutinasPorCodigo)
{
    for (const TCasoCodigo &c : CASOS_CODIGO) {
        SCOPED_TRACE(c.codigo);
        const TDialectoSQL d(c.codigo, CnxDe(c.codigo));
        EXPECT_EQ(d.SQLFecha(Fecha()), QString::fromUtf8(c.fecha));
        EXPECT_EQ(d.SQLFechaHrMinSS(Fecha()), QString::fromUtf8(c.fechaHora));
        EXPECT_EQ(d.SQLUpper(QStringLiteral("C")), QString::fromUtf8(c.upper));
        EXPECT_EQ(d.UnionConBlob(QStringLiteral("S1"), QStringLiteral("S2")), QString::fromUtf8(c.union_));
        EXPECT_EQ(TDialectoSQL::SQLRecuperarTablas(c.codigo), QString::fromUtf8(c.tablas));
        EXPECT_EQ(d.ComodinLike(), QStringLiteral("%"));
    }
}

TEST(Dialecto, FechaConHoraNoSigueAlIdioma)
{
    // A default-built QLocale takes the current default, so it has to be created before setDefault
    // changes it.
    const QLocale previo;
    QLocale::setDefault(QLocale(QLocale::Finnish, QLocale::Finland)); // time separator "."
    EXPECT_EQ(TDialectoSQL(1, ORA).SQLFechaHrMinSS(Fecha()),
              QStringLiteral("TO_Date('2024-03-05 14:07:09', 'yyyy-mm-dd hh24:mi:ss')"));
    // The default locale is shared by the whole process, so later tests would inherit Finnish
    // without this. EXPECT_EQ does not leave the function on a mismatch, so the line is reached
    // even after a failed check.
    QLocale::setDefault(previo);
}

struct TCasoTop
{
    // moduloCodigo builds the dialect object, while codigo is the argument given to TopSelect; the
    // rows let the two differ.
    int moduloCodigo, codigo, n;
    const char *sql, *esperado;
};

// Engine 0 puts the limit after SELECT, 1 wraps the query and filters on ROWNUM, 2 uses FIRST, and
// 5 and 6 append LIMIT inside parentheses. A query that already has parentheses gets no second
// pair, and outer blanks are trimmed. Percent signs in the LIKE patterns must survive, so the
// query cannot serve as a format string. The update comes back unchanged, as do the rows that pair
// object code 0 with argument 6 or 8.
const TCasoTop CASOS_TOP[] = {
    {0, 0, 5, "select a from t", "SELECT TOP 5 a from t"},
    {0, 0, 5, "select a from t where b like '%x%s%1'", "SELECT TOP 5 a from t where b like '%x%s%1'"},
    {0, 0, 5, "update t set a = 1", "update t set a = 1"},
    {1, 1, 3, "select a from t where b like '%1'", "(SELECT * FROM (select a from t where b like '%1') WHERE ROWNUM <= 3)"},
    {2, 2, 10, "SELECT a FROM t", "SELECT FIRST 10 a FROM t"},
    {5, 5, 1, "(SELECT a FROM t)", "(SELECT a FROM t LIMIT 1)"},
    {5, 5, 1, "  SELECT a FROM t WHERE b LIKE '%' ", "(SELECT a FROM t WHERE b LIKE '%' LIMIT 1)"},
    {6, 6, 2, "SELECT a FROM t", "(SELECT a FROM t LIMIT 2)"},
    {8, 6, 2, "SELECT a FROM t", "(SELECT a FROM t LIMIT 2)"},
    {0, 6, 2, "SELECT a FROM t", "SELECT a FROM t"},
    {0, 8, 0, "SELECT a FROM t", "SELECT a FROM t"},
};

TEST(Dialecto, TopSelect)
{
    for (const TCasoTop &c : CASOS_TOP) {
        SCOPED_TRACE(c.sql);
        EXPECT_EQ(TDialectoSQL(c.moduloCodigo, CnxDe(c.moduloCodigo)).TopSelect(c.n, c.codigo, QString::fromUtf8(c.sql)),
                  QString::fromUtf8(c.esperado));
    }
}

struct TCasoCnx
{
    QString cnx;
    const char *dias, *castStr, *castDec, *castBlob, *toChar, *isNull, *concat, *ceros, *ceros0, *fechaCampo,
        *fechaValor, *diasEntre;
};

TEST(Dialecto, RutinasPorConexion)
{
    // For llenaConCeros with width 4, a field value of 42 gives 10000+42 = 10042 on SQL Server,
    // whose last four digits are 0042. Oracle, Firebird, MariaDB and MySQL join text instead:
    // 1000042, again ending in 0042. MySQL and MariaDB negate DATEDIFF because it returns first
    // minus second, and the field, which is the start date, is written first.
    const TCasoCnx casos[] = {
        {SRV, "DATEADD(day, -3, F)", "Cast(F as nvarchar(20))", "Cast(F as numeric(18, 4))", "Cast(F as varbinary(max))",
         "CAST(F AS nvarchar(20))", "ISNULL(F,0)", "'A'+COL", "RIGHT(10000+F, 4)", "RIGHT(1+F, 0)", "CAST(F AS DATE)",
         "CAST(CONVERT(DATETIME,'2023-12-31',102) AS DATE)", "DATEDIFF(DD, CAST(F AS DATE),CAST(CONVERT(DATETIME,'2023-12-31',102) AS DATE))"},
        {ORA, "(F + -3)", "Cast(F as nvarchar2(20))", "Cast(F as number(18, 4))", "Utl_Raw.Cast_To_Raw(F)", "TO_CHAR(F)",
         "NVL(F,0)", "'A'||COL", "SUBSTR(10000||F, -4, 4)", "SUBSTR(1||F, -0, 0)", "TRUNC(F)",
         "Trunc(TO_Date('2023-12-31', 'yyyy-mm-dd'))", "Trunc(TO_Date('2023-12-31', 'yyyy-mm-dd'))-TRUNC(F)"},
        {FB, "dateadd(-3 day to F)", "Cast(F as varchar(20))", "Cast(F as numeric(18, 4))", "Cast(F as blob)",
         "CAST(F AS varchar(20))", "COALESCE(F,0)", "'A'||COL", "RIGHT(10000||F, 4)", "RIGHT(1||F, 0)", "CAST(F AS DATE)",
         "CAST(CAST('2023-12-31' AS TIMESTAMP) AS DATE)",
         "DATEDIFF(day, CAST(F AS DATE),CAST(CAST('2023-12-31' AS TIMESTAMP) AS DATE))"},
        {MARIA, "DATE_ADD(F, INTERVAL -3 DAY)", "Cast(F as char(20))", "Cast(F as decimal(18, 4))", "Cast(F as longblob)",
         "CAST(F AS char(20))", "IFNULL(F,0)", " CONCAT('A', COL)", "RIGHT( CONCAT(10000, F), 4)", "RIGHT( CONCAT(1, F), 0)",
         "DATE(F)", "DATE(STR_TO_DATE('2023-12-31', '%Y-%m-%d'))",
         "DATEDIFF(DATE(F),DATE(STR_TO_DATE('2023-12-31', '%Y-%m-%d')))*-1"},
        {MY, "DATE_ADD(F, INTERVAL -3 DAY)", "Cast(F as char(20))", "Cast(F as decimal(18, 4))", "Cast(F as BINARY)",
         "CAST(F AS char(20))", "IFNULL(F,0)", " CONCAT('A', COL)", "RIGHT( CONCAT(10000, F), 4)", "RIGHT( CONCAT(1, F), 0)",
         "DATE(F)", "DATE(STR_TO_DATE('2023-12-31', '%Y-%m-%d'))",
         "DATEDIFF(DATE(F),DATE(STR_TO_DATE('2023-12-31', '%Y-%m-%d')))*-1"},
        {OTRA, "", "Cast(F as nvarchar(20))", "Cast(F as numeric(18, 4))", "Cast(F as BINARY)", "F", "", "'A'||COL", "", "",
         "", "", ""},
    };
    // Matched to casos by position: the first code goes with the first row, and so on. Adding or
    // moving a row means doing the same here, otherwise code and connection name disagree or i
    // runs past the end.
    const int codigos[] = {0, 1, 2, 5, 6, 4};
    int i = 0;
    for (const TCasoCnx &c : casos) {
        SCOPED_TRACE(c.cnx.toStdString());
        const TDialectoSQL d(codigos[i++], c.cnx);
        const QString f = QStringLiteral("F");
        EXPECT_EQ(d.AgregaDiasAFechas(f, -3), QString::fromUtf8(c.dias));
        EXPECT_EQ(d.CastSQLStr(f, 20), QString::fromUtf8(c.castStr));
        EXPECT_EQ(d.CastSQLDecimal(f, 18, 4), QString::fromUtf8(c.castDec));
        EXPECT_EQ(d.CastSQLBlob(f), QString::fromUtf8(c.castBlob));
        EXPECT_EQ(d.ToCharSQLCampo(f, 20), QString::fromUtf8(c.toChar));
        EXPECT_EQ(d.IsNullSQLStr(f, QStringLiteral("0")), QString::fromUtf8(c.isNull));
        EXPECT_EQ(d.ConcatenaSQLStr({QStringLiteral("'A'"), QStringLiteral("COL")}), QString::fromUtf8(c.concat));
        EXPECT_EQ(d.llenaConCeros(f, 4), QString::fromUtf8(c.ceros));
        EXPECT_EQ(d.llenaConCeros(f, 0), QString::fromUtf8(c.ceros0));
        // The flag says how to read the text: true for a column, false for a date written as
        // month/day/year, so 12/31/2023 turns into 2023-12-31 in the fragment. DiasEntreFechas
        // takes one flag per date, in argument order.
        EXPECT_EQ(d.ToFechaCampoOValor(f, true), QString::fromUtf8(c.fechaCampo));
        EXPECT_EQ(d.ToFechaCampoOValor(QStringLiteral("12/31/2023"), false), QString::fromUtf8(c.fechaValor));
        EXPECT_EQ(d.DiasEntreFechas(f, QStringLiteral("12/31/2023"), true, false), QString::fromUtf8(c.diasEntre));
    }
}

TEST(Dialecto, ConcatenacionVaciaYFechasInvalidas)
{
    // An empty list gives empty text on Firebird, but MariaDB still gets the function call with
    // nothing inside.
    EXPECT_EQ(TDialectoSQL(2, FB).ConcatenaSQLStr({}), QString());
    EXPECT_EQ(TDialectoSQL(5, MARIA).ConcatenaSQLStr({}), QStringLiteral(" CONCAT()"));
    EXPECT_EQ(TDialectoSQL(6, MY).ConcatenaSQLStr({QStringLiteral("X")}), QStringLiteral(" CONCAT(X)"));
    // Month 13 and 30 February have the right shape but name no real day; the others fail on
    // letters, on being empty, or on the short form 1/1/24.
    for (const char *t : {"13/01/2024", "02/30/2024", "aa/bb/cccc", "", "1/1/24"}) {
        SCOPED_TRACE(t);
        EXPECT_THROW(TDialectoSQL(2, FB).ToFechaCampoOValor(QString::fromUtf8(t), false), EQZError);
        EXPECT_THROW(TDialectoSQL(1, ORA).DiasEntreFechas(QString::fromUtf8(t), QStringLiteral("F"), false, true), EQZError);
    }
}

TEST(Dialecto, ComillasYFormatoDeUnaPasada)
{
    // The input ends in one backslash once C++ has read the literal. The quote is doubled and the
    // backslash is left as it is.
    EXPECT_EQ(QuotedStr(QStringLiteral("it's \\")), QStringLiteral("'it''s \\'"));
    EXPECT_EQ(QuotedStr(QString()), QStringLiteral("''"));
    // The first value contains markers itself. Inserted text must not be scanned again, or T would
    // land inside '%s%d%1' and the later values would shift.
    EXPECT_EQ(FormatoSQL(QStringLiteral("SELECT %s FROM %s WHERE A = %d"),
                         {QStringLiteral("'%s%d%1'"), QStringLiteral("T"), QStringLiteral("5")}),
              QStringLiteral("SELECT '%s%d%1' FROM T WHERE A = 5"));
    EXPECT_EQ(FormatoSQL(QStringLiteral("%s %s %s"), {QStringLiteral("a")}), QStringLiteral("a %s %s"));
}
} // namespace
