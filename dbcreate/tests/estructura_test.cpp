// The structure texts of new main and inventory databases, line by line.
#include <gtest/gtest.h>
#include <QRegularExpression>
#include "QZPruebas.h"
#include "modDatosTipos.h"
#include "modScriptsKEBTablas.h"
#include "modScriptsQZ.h"

namespace {
using TRutina = TListaScript (*)();

// One half of a structure script: the name shown when a check fails, the function that returns its
// lines and the number of lines expected.
struct TMitad
{
    const char *nombre;
    TRutina rutina;
    int lineas;
};

// SQL Server and MySQL need one line more per table than Oracle and Firebird: SQL Server closes
// with ")" and "go", and MySQL puts the opening "(" on its own line. So QZ1 has 887 + 70 tables =
// 957 lines, QZ2 466 + 48 = 514, KEB1 342 + 26 = 368 and KEB2 884 + 67 = 951. Adding a table or a
// column means changing these counts for each engine.
const TMitad MITADES[] = {
    {"QZ1SQLServer", ScriptTablasQZ1SQLServer, 957},   {"QZ2SQLServer", ScriptTablasQZ2SQLServer, 514},
    {"QZ1Oracle", ScriptTablasQZ1Oracle, 887},         {"QZ2Oracle", ScriptTablasQZ2Oracle, 466},
    {"QZ1Firebird", ScriptTablasQZ1Firebird, 887},     {"QZ2Firebird", ScriptTablasQZ2Firebird, 466},
    {"QZ1MySQL", ScriptTablasQZ1MySQL, 957},           {"QZ2MySQL", ScriptTablasQZ2MySQL, 514},
    {"QZ1MariaDB", ScriptTablasQZ1MariaDB, 957},       {"QZ2MariaDB", ScriptTablasQZ2MariaDB, 514},
    {"KEB1SQLServer", ScriptTablasKEB1SQLServer, 368}, {"KEB2SQLServer", ScriptTablasKEB2SQLServer, 951},
    {"KEB1Oracle", ScriptTablasKEB1Oracle, 342},       {"KEB2Oracle", ScriptTablasKEB2Oracle, 884},
    {"KEB1Firebird", ScriptTablasKEB1Firebird, 342},   {"KEB2Firebird", ScriptTablasKEB2Firebird, 884},
    {"KEB1MySQL", ScriptTablasKEB1MySQL, 368},         {"KEB2MySQL", ScriptTablasKEB2MySQL, 951},
    {"KEB1MariaDB", ScriptTablasKEB1MariaDB, 368},     {"KEB2MariaDB", ScriptTablasKEB2MariaDB, 951},
};

// The lines of one table, from its opening line up to its closing ");" or "go".
QStringList Tabla(const TListaScript &pLineas, const QString &pustTabla)
{
    // The name must be followed by a blank or the end of the line. The end is needed for MySQL,
    // whose "(" stands on the next line, and the blank keeps CAT_CC from matching a longer name
    // that starts the same way. Case is ignored because some inventory texts are in capitals.
    const QRegularExpression apertura(QStringLiteral("^create table %1( |$)").arg(pustTabla),
                                      QRegularExpression::CaseInsensitiveOption);
    QStringList r;
    for (qsizetype i = 0; i < pLineas.size(); ++i) {
        if (!pLineas.at(i).contains(apertura))
            continue;
        for (qsizetype j = i; j < pLineas.size(); ++j) {
            r.append(pLineas.at(j));
            // The closing line is part of the result. On SQL Server the ")" line doesn't stop the
            // copy, only the "go" after it does, so callers count back from a different end on
            // each engine.
            if (pLineas.at(j) == QLatin1String(");") || pLineas.at(j) == QLatin1String("go"))
                break;
        }
        break;
    }
    // Empty when no line opens the table; callers that index from the end check the size first.
    return r;
}

// Counts lines, not matches: a line where the pattern occurs twice still adds one.
int Cuenta(const TListaScript &pLineas, const QRegularExpression &pPatron)
{
    int n = 0;
    for (const QString &l : pLineas)
        n += l.contains(pPatron) ? 1 : 0;
    return n;
}
} // namespace

TEST(Estructura, LineCountsOfEveryHalf)
{
    for (const TMitad &m : MITADES) {
        SCOPED_TRACE(m.nombre);
        const TListaScript l = m.rutina();
        EXPECT_EQ(l.size(), m.lineas);
        for (const QString &linea : l) {
            // An element of the list has to be exactly one line. A line break inside it would make
            // the count above wrong without changing the text.
            EXPECT_FALSE(linea.contains(QLatin1Char('\n')) || linea.contains(QLatin1Char('\r')));
            EXPECT_FALSE(linea.contains(QLatin1String("--")));
            // Blanks at either end would break the comparisons with whole lines, such as the
            // search for ");" or "go" in Tabla.
            EXPECT_EQ(linea, linea.trimmed());
        }
    }
}

TEST(Estructura, TablesPerHalfAndStatementEnds)
{
    const QRegularExpression apertura(QStringLiteral("^create table "), QRegularExpression::CaseInsensitiveOption);
    // Anchored at both ends, so only a line that is nothing but "go" counts as the end of a
    // statement.
    const QRegularExpression go(QStringLiteral("^go$"));
    const QRegularExpression cierre(QStringLiteral("^\\);$"));
    const QRegularExpression puntoYComa(QStringLiteral(";"));
    struct
    {
        TRutina r;
        int tablas;
        bool sqlserver;
    } casos[] = {{ScriptTablasQZ1SQLServer, 70, true},  {ScriptTablasQZ2SQLServer, 48, true},
                 {ScriptTablasQZ1Oracle, 70, false},    {ScriptTablasQZ2Firebird, 48, false},
                 {ScriptTablasQZ1MySQL, 70, false},     {ScriptTablasKEB1SQLServer, 26, true},
                 {ScriptTablasKEB2SQLServer, 67, true}, {ScriptTablasKEB1Oracle, 26, false},
                 {ScriptTablasKEB2Firebird, 67, false}, {ScriptTablasKEB2MySQL, 67, false}};
    for (const auto &c : casos) {
        const TListaScript l = c.r();
        EXPECT_EQ(Cuenta(l, apertura), c.tablas);
        // Each statement ends once: "go" on SQL Server, ");" elsewhere, and no other ";".
        EXPECT_EQ(Cuenta(l, c.sqlserver ? go : cierre), c.tablas);
        // A ");" line also contains a ";", so when both counts equal the number of tables no other
        // line can hold one. SQL Server must have none at all.
        EXPECT_EQ(Cuenta(l, puntoYComa), c.sqlserver ? 0 : c.tablas);
        EXPECT_TRUE(l.last() == QLatin1String(c.sqlserver ? "go" : ");"));
    }
}

TEST(Estructura, MariaDBGetsTheLinesOfMySQL)
{
    // The lists are compared element by element, so a change made in only one of the two texts
    // fails here.
    EXPECT_EQ(ScriptTablasQZ1MariaDB(), ScriptTablasQZ1MySQL());
    EXPECT_EQ(ScriptTablasQZ2MariaDB(), ScriptTablasQZ2MySQL());
    EXPECT_EQ(ScriptTablasKEB1MariaDB(), ScriptTablasKEB1MySQL());
    EXPECT_EQ(ScriptTablasKEB2MariaDB(), ScriptTablasKEB2MySQL());
}

TEST(Estructura, ChoosingByEngine)
{
    // The expected script of a family is its first half followed by its second, in that order. The
    // cloud engine is expected to get the MySQL texts.
    struct
    {
        int motor;
        TListaScript qz, keb;
    } casos[] = {
        {INT_PRV_BD_SQLSRV, ScriptTablasQZ1SQLServer() + ScriptTablasQZ2SQLServer(),
         ScriptTablasKEB1SQLServer() + ScriptTablasKEB2SQLServer()},
        {INT_PRV_BD_ORACLE, ScriptTablasQZ1Oracle() + ScriptTablasQZ2Oracle(),
         ScriptTablasKEB1Oracle() + ScriptTablasKEB2Oracle()},
        {INT_PRV_BD_FIREBI, ScriptTablasQZ1Firebird() + ScriptTablasQZ2Firebird(),
         ScriptTablasKEB1Firebird() + ScriptTablasKEB2Firebird()},
        {INT_PRV_BD_MARIA, ScriptTablasQZ1MariaDB() + ScriptTablasQZ2MariaDB(),
         ScriptTablasKEB1MariaDB() + ScriptTablasKEB2MariaDB()},
        {INT_PRV_BD_MYSQL, ScriptTablasQZ1MySQL() + ScriptTablasQZ2MySQL(),
         ScriptTablasKEB1MySQL() + ScriptTablasKEB2MySQL()},
        {INT_PRV_QZ_CLOUD, ScriptTablasQZ1MySQL() + ScriptTablasQZ2MySQL(),
         ScriptTablasKEB1MySQL() + ScriptTablasKEB2MySQL()},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.motor);
        // The list starts with a foreign line to show that the result replaces the contents
        // instead of being appended. The second call gets the list still full of main-family
        // lines, which must go as well.
        TListaScript l{QStringLiteral("previa")};
        EXPECT_TRUE(ScriptTablasQZ(c.motor, l));
        EXPECT_EQ(l, c.qz);
        EXPECT_TRUE(ScriptTablasKEB(c.motor, l));
        EXPECT_EQ(l, c.keb);
    }
    // The sums of the two halves: 957 + 514 = 1471 lines for SQL Server and 887 + 466 = 1353 for
    // Oracle.
    EXPECT_EQ(casos[0].qz.size(), 1471);
    EXPECT_EQ(casos[1].qz.size(), 1353);
    // For an engine without structure texts the answer is false and the list is left empty, so
    // lines from an earlier call can't be run by mistake.
    for (int motor : {INT_PRV_BD_ACCESS, INT_PRV_BD_OTRABD, INT_PRV_BD_NUBE, -1, 9}) {
        TListaScript l{QStringLiteral("previa")};
        EXPECT_FALSE(ScriptTablasQZ(motor, l));
        EXPECT_TRUE(l.isEmpty());
        l = {QStringLiteral("previa")};
        EXPECT_FALSE(ScriptTablasKEB(motor, l));
        EXPECT_TRUE(l.isEmpty());
    }
}

TEST(Estructura, MainExampleCatCC)
{
    // Whole lines are compared, so the padding between name, type and "not null" counts too. SQL
    // Server writes "null" on nullable columns while the others leave it out, and MySQL gives the
    // primary key no constraint name.
    EXPECT_EQ(Tabla(ScriptTablasQZ1SQLServer(), QStringLiteral("CAT_CC")),
              QStringList({"create table CAT_CC (", "ID_CAT_CC            numeric(9)           not null,",
                           "CC                   nvarchar(50)         null,",
                           "DESC_CC              nvarchar(60)         null,",
                           "constraint PK_CAT_CC primary key nonclustered (ID_CAT_CC)", ")", "go"}));
    EXPECT_EQ(Tabla(ScriptTablasQZ1Oracle(), QStringLiteral("CAT_CC")),
              QStringList({"create table CAT_CC  (", "ID_CAT_CC            NUMBER(9)                       not null,",
                           "CC                   NVARCHAR2(50),", "DESC_CC              NVARCHAR2(60),",
                           "constraint PK_CAT_CC primary key (ID_CAT_CC)", ");"}));
    EXPECT_EQ(Tabla(ScriptTablasQZ1MySQL(), QStringLiteral("CAT_CC")),
              QStringList({"create table CAT_CC", "(", "ID_CAT_CC            numeric(9,0) not null,",
                           "CC                   varchar(50),", "DESC_CC              varchar(60),",
                           "primary key (ID_CAT_CC)", ");"}));
    EXPECT_EQ(Tabla(ScriptTablasQZ1Firebird(), QStringLiteral("CAT_CC")),
              QStringList({"create table CAT_CC (", "ID_CAT_CC            NUMERIC(9)                     not null,",
                           "CC                   VARCHAR(50),", "DESC_CC              VARCHAR(60),",
                           "constraint PK_CAT_CC primary key (ID_CAT_CC)", ");"}));
}

TEST(Estructura, InventoryExampleLstSelec)
{
    const QString regla = QStringLiteral("/*==============================================================*/");
    const QString titulo = QStringLiteral("/* Table: LST_SELEC                                             */");
    // Returns the table with the three lines before its opening line. The table must exist and
    // have three lines above it, because the position is found by searching for that opening line.
    auto conBanner = [&](const TListaScript &l) {
        const QStringList t = Tabla(l, QStringLiteral("LST_SELEC"));
        const qsizetype i = l.indexOf(t.value(0));
        return l.mid(i - 3, 3) + t;
    };
    EXPECT_EQ(conBanner(ScriptTablasKEB2SQLServer()),
              QStringList({regla, titulo, regla, "CREATE TABLE LST_SELEC (",
                           "ID_LST_SELEC         NUMERIC(9)           NOT NULL,",
                           "ITM_LST_SELEC        NUMERIC(18)          NOT NULL,",
                           "CONSTRAINT PK_LST_SELEC PRIMARY KEY NONCLUSTERED (ID_LST_SELEC, ITM_LST_SELEC)", ")",
                           "go"}));
    EXPECT_EQ(conBanner(ScriptTablasKEB2Oracle()),
              QStringList({regla, titulo, regla, "CREATE TABLE LST_SELEC  (",
                           "ID_LST_SELEC         NUMBER(9)                       NOT NULL,",
                           "ITM_LST_SELEC        NUMBER(18)                      NOT NULL,",
                           "CONSTRAINT PK_LST_SELEC PRIMARY KEY (ID_LST_SELEC, ITM_LST_SELEC)", ");"}));
    EXPECT_EQ(conBanner(ScriptTablasKEB2Firebird()),
              QStringList({regla, titulo, regla, "CREATE TABLE LST_SELEC (",
                           "ID_LST_SELEC         NUMERIC(9)                     NOT NULL,",
                           "ITM_LST_SELEC        NUMERIC(18)                    NOT NULL,",
                           "CONSTRAINT PK_LST_SELEC PRIMARY KEY (ID_LST_SELEC, ITM_LST_SELEC)", ");"}));
    EXPECT_EQ(conBanner(ScriptTablasKEB2MySQL()),
              QStringList({regla, titulo, regla, "create table LST_SELEC", "(",
                           "ID_LST_SELEC         numeric(9,0) not null,", "ITM_LST_SELEC        numeric(18,0) not null,",
                           "primary key (ID_LST_SELEC, ITM_LST_SELEC)", ");"}));
    // Every table of the inventory texts has its banner of three lines.
    const TListaScript l = ScriptTablasKEB1SQLServer() + ScriptTablasKEB2SQLServer();
    // The halves have 26 + 67 = 93 tables, and each banner has a rule above and below its title: 2
    // x 93 = 186.
    EXPECT_EQ(l.count(regla), 186);
    EXPECT_EQ(Cuenta(l, QRegularExpression(QStringLiteral("^/\\* Table: [A-Z0-9_]+ +\\*/$"))), 93);
}

TEST(Estructura, LongTextsAreCutOnlyInOracle)
{
    // The same kind of column is 3000 characters long on SQL Server, Firebird and MySQL, but 2000
    // on Oracle. The lines are written without their comma, as the check accepts both forms.
    struct
    {
        TRutina r;
        const char *tabla, *linea;
    } casos[] = {
        {ScriptTablasQZ1Oracle, "CAT_PROCED", "DESCL_CAT_PROCED     NVARCHAR2(2000)"},
        {ScriptTablasQZ1Oracle, "COMENTARIO", "DESCL                NVARCHAR2(2000)"},
        {ScriptTablasQZ1Oracle, "EQU_ACTIV_H", "PROCED               NVARCHAR2(2000)"},
        {ScriptTablasQZ1SQLServer, "COMENTARIO", "DESCL                nvarchar(3000)       null"},
        {ScriptTablasQZ1Firebird, "COMENTARIO", "DESCL                VARCHAR(3000)"},
        {ScriptTablasQZ1MySQL, "COMENTARIO", "DESCL                varchar(3000)"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.tabla);
        const QStringList t = Tabla(c.r(), QLatin1String(c.tabla));
        // On a QStringList, contains compares whole elements, so a column whose line merely
        // includes this text doesn't count.
        EXPECT_TRUE(t.contains(QLatin1String(c.linea)) || t.contains(QLatin1String(c.linea) + QLatin1Char(',')))
            << t.join(QLatin1Char('\n')).toStdString();
    }
    const TListaScript ora = ScriptTablasQZ1Oracle() + ScriptTablasQZ2Oracle();
    // Counts the columns of exactly 2000 characters in both Oracle halves. The loop below then
    // makes sure that no NVARCHAR2 column is longer, whatever its table.
    EXPECT_EQ(Cuenta(ora, QRegularExpression(QStringLiteral("NVARCHAR2\\(2000\\)"))), 18);
    const QRegularExpression largo(QStringLiteral("NVARCHAR2\\((\\d+)\\)"));
    for (const QString &l : ora) {
        const auto m = largo.match(l);
        if (m.hasMatch()) {
            EXPECT_LE(m.captured(1).toInt(), 2000) << l.toStdString();
        }
    }
}

TEST(Estructura, TablesWithoutKeyAndLongNames)
{
    // Last column without a comma, no key line.
    EXPECT_EQ(Tabla(ScriptTablasQZ2MySQL(), QStringLiteral("RESUMEN_QZ")).filter(QStringLiteral("primary key")).size(), 0);
    // On SQL Server the last column is third from the end, before ")" and "go".
    for (const char *t : {"COSTOS_NOMINA", "LECTURAS_EXTERNAS", "LIGA_FUENTE_EXT", "MEDICIONES_EXTERNAS",
                          "OT_RESPONSABLE_H"}) {
        const QStringList l = Tabla(ScriptTablasQZ1SQLServer(), QLatin1String(t));
        // Guards the index below: a table that isn't found gives an empty list, and size() - 3
        // would be negative. The smallest valid table has four lines: opening, one column, ")" and
        // "go".
        ASSERT_GE(l.size(), 4) << t;
        EXPECT_FALSE(l.at(l.size() - 3).endsWith(QLatin1Char(','))) << t;
        EXPECT_TRUE(l.filter(QStringLiteral("constraint")).isEmpty()) << t;
    }
    for (const char *t : {"REQUISITOS_LIST", "REQUISITOS_LIST_NORUT", "RESUMEN_QZ", "SIS_ALERTAS"}) {
        const QStringList l = Tabla(ScriptTablasQZ2Oracle(), QLatin1String(t));
        ASSERT_GE(l.size(), 3) << t;
        // Oracle closes with the single line ");", so the last column is second from the end.
        EXPECT_FALSE(l.at(l.size() - 2).endsWith(QLatin1Char(','))) << t;
    }
    const TListaScript todo = ScriptTablasQZ1SQLServer() + ScriptTablasQZ2SQLServer();
    // The halves have 70 + 48 = 118 tables, and the nine named in the two loops have no key: 118 -
    // 9 = 109.
    EXPECT_EQ(Cuenta(todo, QRegularExpression(QStringLiteral("^constraint PK_"))), 109);
    // A name of 20 characters or more is followed by one blank.
    EXPECT_EQ(todo.filter(QRegularExpression(QStringLiteral("^ID_ADJUNTOS_ANT_DESP numeric\\(18\\) "))).size(),
              todo.filter(QStringLiteral("ID_ADJUNTOS_ANT_DESP")).size() - 1);
    // Shorter names are padded so that the type starts in column 22. This name has 30 characters
    // and can't be, so exactly one blank must separate it from its type.
    EXPECT_FALSE(todo.filter(QRegularExpression(QStringLiteral("^ID_PR_SIS_ARBOL_CAT_AUXILIARES \\S"))).isEmpty());
}

TEST(Estructura, TheOneColumnNullableOnlyInMySQL)
{
    struct
    {
        TRutina r;
        const char *linea;
    } casos[] = {
        {ScriptTablasKEB1SQLServer, "TIPO_CONTROL_HERRAMIENTAS NVARCHAR(1)          NOT NULL,"},
        {ScriptTablasKEB1Oracle, "TIPO_CONTROL_HERRAMIENTAS NVARCHAR2(1)                    NOT NULL,"},
        {ScriptTablasKEB1Firebird, "TIPO_CONTROL_HERRAMIENTAS VARCHAR(1)                     NOT NULL,"},
        {ScriptTablasKEB1MySQL, "TIPO_CONTROL_HERRAMIENTAS varchar(1),"},
    };
    // The whole line is compared with its comma, so the MySQL case proves that "not null" is
    // absent there.
    for (const auto &c : casos)
        EXPECT_TRUE(Tabla(c.r(), QStringLiteral("CONTROL_HERRAMIENTAS")).contains(QLatin1String(c.linea))) << c.linea;
    // Apart from that column, MySQL and SQL Server agree on every not-null column.
    const TListaScript ss = ScriptTablasKEB1SQLServer() + ScriptTablasKEB2SQLServer();
    const TListaScript my = ScriptTablasKEB1MySQL() + ScriptTablasKEB2MySQL();
    // The filter is case-sensitive, and the inventory texts are in capitals on SQL Server and in
    // small letters on MySQL, so each needs its own spelling. The one extra line on SQL Server is
    // the column checked above. Only totals are compared, not column names.
    EXPECT_EQ(ss.filter(QStringLiteral("NOT NULL,")).size(), my.filter(QStringLiteral("not null,")).size() + 1);
}
