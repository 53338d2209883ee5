// Default option rows, the script date literal and the comment remover.
#include <gtest/gtest.h>
#include <QRegularExpression>
#include "QZPruebas.h"
#include "modDatosTipos.h"
#include "modRelojScripts.h"
#include "modScriptsKEB.h"
#include "modScriptsKEBOpciones.h"
#include "modScriptsKEBTablas.h"
#include "modScriptsNuevaBD.h"
#include "modScriptsQZ.h"

namespace {
// Sets the scripts' clock for the life of the object.
class TRelojFijo
{
public:
    // The lambda holds its own copy of pAhora, so the argument may be a temporary such as the
    // result of Dia().
    explicit TRelojFijo(const QDateTime &pAhora) { AsignaRelojScripts([pAhora] { return pAhora; }); }
    // The fixed time is dropped, not swapped for an earlier clock, so two of these objects must
    // follow one another and not nest.
    ~TRelojFijo() { AsignaRelojScripts({}); }
};

// The hour can be chosen so that a test can stand just before or just after midnight; minutes are
// always zero.
QDateTime Dia(int a, int m, int d, int h = 10) { return QDateTime(QDate(a, m, d), QTime(h, 0)); }

// The VALUES line of an option in a language.
QString Valores(const TListaScript &pLista, const QString &pustLlave, int pintIdioma)
{
    // The quotes around the key and the comma after the language make the match exact: for CVE_BD
    // and 3 the mark is "'CVE_BD', 3,", which neither a longer key nor a language 31 would
    // satisfy.
    const QString marca = QStringLiteral("'%1', %2,").arg(pustLlave).arg(pintIdioma);
    for (const QString &l : pLista)
        if (l.startsWith(QLatin1String("VALUES (")) && l.contains(marca))
            return l;
    // A missing row gives an empty string, so the comparison in the calling test fails with a
    // readable difference.
    return {};
}

// The texts between single quotes of a line ("''" inside one is a quote).
QStringList Citados(const QString &pustLinea)
{
    // A two-state scan: dentro tells whether the position is inside quotes, and actual collects
    // the text of the open value. For ('CVE_BD', 3, 'O''Brien') the result is CVE_BD and O'Brien;
    // the bare 3 is not returned, so callers count only quoted values when they index the list.
    QStringList r;
    QString actual;
    bool dentro = false;
    for (qsizetype i = 0; i < pustLinea.size(); ++i) {
        const QChar c = pustLinea.at(i);
        if (c != QLatin1Char('\'')) {
            if (dentro)
                actual += c;
            continue;
        }
        // Only inside a value does a pair of quotes stand for one quote. Outside, the first quote
        // of '' opens a value and the second closes it, which yields an empty text.
        if (dentro && i + 1 < pustLinea.size() && pustLinea.at(i + 1) == QLatin1Char('\'')) {
            actual += c;
            // Steps over the second quote of the pair, which would otherwise close the value too
            // early.
            ++i;
            continue;
        }
        // A closing quote stores the value; an opening one only clears the buffer and flips the
        // state.
        if (dentro)
            r << actual;
        actual.clear();
        dentro = !dentro;
    }
    return r;
}
} // namespace

// Each row takes three lines: INSERT, VALUES and GO. The rows go by option and, within each
// option, by language 1 to 3.
TEST(OpcionesQZ, RowsInOrderWithTheDatabaseKeyLast)
{
    TRelojFijo reloj(Dia(2024, 2, 10));
    QString error;
    const TListaScript l = ScriptOpcionesQZ(INT_PRV_BD_FIREBI, QStringLiteral("planta-norte"), error);
    EXPECT_TRUE(error.isEmpty());
    // 252 lines are 84 rows, that is 28 options in 3 languages; the other 9 are the three rows of
    // the database key. The check is an ASSERT because the fixed positions below would be out of
    // range on a shorter list.
    ASSERT_EQ(l.size(), 252 + 9);
    for (qsizetype i = 0; i < l.size(); i += 3) {
        EXPECT_EQ(l.at(i), QStringLiteral("INSERT INTO OPCION (OPC_GRUPO, OPC_LLAVE, ID_SIS_IDIOMA, OPC_VALOR)"));
        EXPECT_TRUE(l.at(i + 1).startsWith(QLatin1String("VALUES ('")));
        // The language follows from the position: i = 0, 3, 6 give 1, 2, 3, and i = 9 starts again
        // at 1.
        EXPECT_TRUE(l.at(i + 1).contains(QStringLiteral("', %1, ").arg(i / 3 % 3 + 1))) << l.at(i + 1).toStdString();
        EXPECT_EQ(l.at(i + 2), QStringLiteral("GO"));
    }
    EXPECT_EQ(l.at(1), QStringLiteral("VALUES ('GENERAL', 'FECHA_ULT_RESPALDO', 1, '20240210')"));
    EXPECT_EQ(l.at(4), QStringLiteral("VALUES ('GENERAL', 'FECHA_ULT_RESPALDO', 2, '20240210')"));
    EXPECT_EQ(l.at(250), QStringLiteral("VALUES ('CONFIGURACION_OT', 'OT_ORDEN_EQUIPOS', 3, '0')"));
    EXPECT_EQ(l.mid(252).filter(QStringLiteral("VALUES")),
              QStringList({"VALUES ('GENERAL', 'CVE_BD', 1, 'planta-norte')",
                           "VALUES ('GENERAL', 'CVE_BD', 2, 'planta-norte')",
                           "VALUES ('GENERAL', 'CVE_BD', 3, 'planta-norte')"}));
    EXPECT_EQ(Valores(l, QStringLiteral("OT_FECHA_INICIA_PERIODO"), 3),
              QStringLiteral("VALUES ('CONFIGURACION_OT', 'OT_FECHA_INICIA_PERIODO', 3, '20240210')"));
    // The period ends on the last day of the clock's month, the 29th here because 2024 is a leap
    // year.
    EXPECT_EQ(Valores(l, QStringLiteral("OT_FECHA_TERMINA_PERIODO"), 1),
              QStringLiteral("VALUES ('CONFIGURACION_OT', 'OT_FECHA_TERMINA_PERIODO', 1, '20240229')"));
    // An option without a value is written as a bare NULL, not as a quoted text.
    EXPECT_EQ(Valores(l, QStringLiteral("NOMBRE_EMPRESA"), 2), QStringLiteral("VALUES ('EMPRESA', 'NOMBRE_EMPRESA', 2, NULL)"));
    EXPECT_EQ(Valores(l, QStringLiteral("DEPARTAMENTO"), 1), QStringLiteral("VALUES ('EMPRESA', 'DEPARTAMENTO', 1, NULL)"));
    EXPECT_EQ(Valores(l, QStringLiteral("OT_DIA_SEMANA"), 1), QStringLiteral("VALUES ('CONFIGURACION_OT', 'OT_DIA_SEMANA', 1, '-1')"));
    EXPECT_EQ(Valores(l, QStringLiteral("DIAS_SEMANA_LABORAL"), 2),
              QStringLiteral("VALUES ('CONFIGURACION', 'DIAS_SEMANA_LABORAL', 2, '1111111')"));
    // Each group, key and language once.
    QSet<QString> vistos;
    for (const QString &v : l.filter(QStringLiteral("VALUES"))) {
        const QStringList c = Citados(v);
        // Citados leaves the unquoted language out, so it is cut from between the second and third
        // commas. The first row gives "GENERAL/FECHA_ULT_RESPALDO 1".
        const QString llave = c.value(0) + QLatin1Char('/') + c.value(1) + v.section(QLatin1Char(','), 2, 2);
        EXPECT_FALSE(vistos.contains(llave)) << llave.toStdString();
        vistos.insert(llave);
    }
    // 261 lines divided by 3 make 87 rows, so a repeated row or an unread one would change this
    // count.
    EXPECT_EQ(vistos.size(), 87);
}

// The cases cover a leap and a common February, the leap century year 2000, a 30-day month, the
// end of a year, and days that are already the last of their month. Hours 0 and 23 check that the
// time of day does not move the date.
TEST(OpcionesQZ, PeriodDatesFromTheClock)
{
    struct
    {
        QDateTime ahora;
        const char *hoy, *fin;
    } casos[] = {
        {Dia(2024, 2, 10), "20240210", "20240229"}, {Dia(2023, 2, 10), "20230210", "20230228"},
        {Dia(2000, 2, 29, 23), "20000229", "20000229"}, {Dia(2025, 12, 31, 0), "20251231", "20251231"},
        {Dia(2025, 4, 30), "20250430", "20250430"},  {Dia(2025, 1, 5), "20250105", "20250131"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.hoy);
        // Made anew in each turn, so the clock of one case is gone before the next case sets its
        // own.
        TRelojFijo reloj(c.ahora);
        QString error;
        const TListaScript l = ScriptOpcionesQZ(INT_PRV_BD_MARIA, QStringLiteral("bd"), error);
        // The quoted texts are group, key and value, so the value has index 2. The three checks
        // each read a different language.
        EXPECT_EQ(Citados(Valores(l, QStringLiteral("FECHA_ULT_RESPALDO"), 1)).value(2), QLatin1String(c.hoy));
        EXPECT_EQ(Citados(Valores(l, QStringLiteral("OT_FECHA_INICIA_PERIODO"), 2)).value(2), QLatin1String(c.hoy));
        EXPECT_EQ(Citados(Valores(l, QStringLiteral("OT_FECHA_TERMINA_PERIODO"), 3)).value(2), QLatin1String(c.fin));
    }
}

// Families 1 and 3 must give the same rows. Unlike the QZ rows, these have a fifth column with a
// type letter, and an option without a value is an empty text.
TEST(OpcionesKEB, RowsInOrderWithTheDatabaseKeyLast)
{
    TRelojFijo reloj(Dia(2024, 3, 5));
    for (int familia : {1, 3}) {
        QString error;
        const TListaScript l = ScriptOpcionesKEB(familia, INT_PRV_BD_SQLSRV, QStringLiteral("almacén_1"), error);
        EXPECT_TRUE(error.isEmpty());
        // 198 lines are 66 rows, or 22 options in 3 languages, followed by the 9 lines of the
        // database key.
        ASSERT_EQ(l.size(), 198 + 9);
        for (qsizetype i = 0; i < l.size(); i += 3) {
            EXPECT_EQ(l.at(i), QStringLiteral("INSERT INTO OPCIONES_CONF (GRUPO_OPCIONES_CONF, CVE_OPCIONES_CONF, "
                                              "ID_SIS_IDIOMAS, VALOR_OPCIONES_CONF, TIPO_VALOR_OPCIONES_CONF)"));
            EXPECT_EQ(l.at(i + 2), QStringLiteral("GO"));
            EXPECT_FALSE(l.at(i + 1).contains(QLatin1Char(';')));
        }
        EXPECT_EQ(l.at(1), QStringLiteral("VALUES ('GENERAL', 'TIPO_COSTEO', 1, '1', 'N')"));
        EXPECT_EQ(Valores(l, QStringLiteral("DOMICILIO"), 2), QStringLiteral("VALUES ('EMPRESA', 'DOMICILIO', 2, '', 'C')"));
        EXPECT_EQ(Valores(l, QStringLiteral("NOMBRE_EMPRESA"), 3),
                  QStringLiteral(u"VALUES ('EMPRESA', 'NOMBRE_EMPRESA', 3, 'Mi Compañía, S.A. de C.V.', 'C')"));
        EXPECT_EQ(Valores(l, QStringLiteral("PORC_MEDIAACOTADA"), 1),
                  QStringLiteral("VALUES ('GENERAL', 'PORC_MEDIAACOTADA', 1, '.2', 'D')"));
        EXPECT_EQ(Valores(l, QStringLiteral("USA_DIF_FOL_VALEEMP"), 1),
                  QStringLiteral("VALUES ('GENERAL', 'USA_DIF_FOL_VALEEMP', 1, '1', 'B')"));
        EXPECT_EQ(Valores(l, QStringLiteral("USA_DIF_FOL_VALEQZ"), 1),
                  QStringLiteral("VALUES ('GENERAL', 'USA_DIF_FOL_VALEQZ', 1, '1', 'B')"));
        EXPECT_EQ(l.mid(189, 9).filter(QStringLiteral("VALUES")),
                  QStringList({"VALUES ('GENERAL', 'FECHA_ULT_RESPALDO', 1, '20240305', 'F')",
                               "VALUES ('GENERAL', 'FECHA_ULT_RESPALDO', 2, '20240305', 'F')",
                               "VALUES ('GENERAL', 'FECHA_ULT_RESPALDO', 3, '20240305', 'F')"}));
        EXPECT_EQ(l.mid(198).filter(QStringLiteral("VALUES")),
                  QStringList({QStringLiteral(u"VALUES ('GENERAL', 'CVE_BD', 1, 'almacén_1', 'C')"),
                               QStringLiteral(u"VALUES ('GENERAL', 'CVE_BD', 2, 'almacén_1', 'C')"),
                               QStringLiteral(u"VALUES ('GENERAL', 'CVE_BD', 3, 'almacén_1', 'C')")}));
        EXPECT_EQ(l.last(), QStringLiteral("GO"));
    }
}

// The two clocks are one hour apart but on either side of midnight, so just the date can tell the
// lists apart.
TEST(OpcionesKEB, TwoDaysDifferOnlyInTheBackupDate)
{
    QString error;
    TListaScript a, b;
    {
        // The inner block ends this clock before the second one is set.
        TRelojFijo reloj(Dia(2024, 3, 5, 23));
        a = ScriptOpcionesKEB(1, INT_PRV_BD_MYSQL, QStringLiteral("bd"), error);
    }
    {
        TRelojFijo reloj(Dia(2024, 3, 6, 0));
        b = ScriptOpcionesKEB(1, INT_PRV_BD_MYSQL, QStringLiteral("bd"), error);
    }
    // Equal sizes are required before the loop, because it indexes b with the positions of a.
    ASSERT_EQ(a.size(), b.size());
    QStringList distintas;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (a.at(i) != b.at(i))
            distintas << b.at(i);
    // One changed line per language; the next check makes sure that all three are backup dates
    // with the new day.
    EXPECT_EQ(distintas.size(), 3);
    EXPECT_EQ(distintas.filter(QStringLiteral("'FECHA_ULT_RESPALDO'")).filter(QStringLiteral("'20240306'")).size(), 3);
}

// A double dash, a backslash, a semicolon and a line break make a name invalid. Single dashes and
// an empty name are accepted, and a quote is accepted but doubled in the script.
TEST(Opciones, DatabaseNamesThatCannotStandInAScript)
{
    struct
    {
        const char *nombre;
        bool valido;
        const char *citado;
    } casos[] = {
        {"planta-norte", true, "planta-norte"}, {"a-b-c", true, "a-b-c"}, {"O'Brien", true, "O''Brien"},
        {"", true, ""},                          {"pla--nta", false, ""}, {"--", false, ""},
        {"c:\\datos", false, ""},                {"a;b", false, ""},      {"a\nb", false, ""},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nombre);
        QString error;
        const TListaScript qz = ScriptOpcionesQZ(INT_PRV_BD_FIREBI, QString::fromUtf8(c.nombre), error);
        EXPECT_EQ(error.isEmpty(), c.valido) << error.toStdString();
        // Kept because the second call writes to the same variable; both families must give the
        // same text, or both none.
        const QString error1 = error;
        const TListaScript keb = ScriptOpcionesKEB(3, INT_PRV_BD_FIREBI, QString::fromUtf8(c.nombre), error);
        EXPECT_EQ(error, error1);
        if (c.valido) {
            // The last line is GO, so the one before it is the VALUES line of the database key in
            // language 3.
            EXPECT_EQ(qz.at(qz.size() - 2), QStringLiteral("VALUES ('GENERAL', 'CVE_BD', 3, '%1')").arg(QLatin1String(c.citado)));
            EXPECT_EQ(keb.at(keb.size() - 2),
                      QStringLiteral("VALUES ('GENERAL', 'CVE_BD', 3, '%1', 'C')").arg(QLatin1String(c.citado)));
        } else {
            // A refused name yields no rows at all, not the list without its database key.
            EXPECT_TRUE(qz.isEmpty());
            EXPECT_TRUE(keb.isEmpty());
            EXPECT_TRUE(error.contains(QStringLiteral("nombre de la base de datos"))) << error.toStdString();
        }
    }
}

// QuitaComentarioSQL cuts at a double dash even inside quotes, so a value holding one would lose
// the rest of its statement. The table scripts are checked for five engines, next to the option
// rows.
TEST(Scripts, NoQuotedValueHoldsAStatementEndOrAComment)
{
    QString error;
    QList<TListaScript> listas = {ScriptOpcionesQZ(INT_PRV_BD_FIREBI, QStringLiteral("bd"), error),
                                  ScriptOpcionesKEB(1, INT_PRV_BD_FIREBI, QStringLiteral("bd"), error)};
    for (int motor : {INT_PRV_BD_SQLSRV, INT_PRV_BD_ORACLE, INT_PRV_BD_FIREBI, INT_PRV_BD_MARIA, INT_PRV_BD_MYSQL}) {
        TListaScript l;
        ScriptTablasQZ(motor, l);
        listas << l;
        ScriptTablasKEB(motor, l);
        listas << l;
    }
    // Counts the values seen, so that the test cannot pass by finding nothing to check.
    int citados = 0;
    for (const TListaScript &l : listas)
        for (const QString &linea : l) {
            for (const QString &c : Citados(linea)) {
                ++citados;
                EXPECT_FALSE(c.contains(QLatin1Char(';')) || c.contains(QLatin1String("--"))) << linea.toStdString();
            }
            EXPECT_FALSE(linea.contains(QLatin1String("--"))) << linea.toStdString();
        }
    EXPECT_GT(citados, 0);
}

// Codes for which there is no date literal, -1 and 9 among them, give an empty quoted text. The
// Access form is a function call and does not contain the clock's date.
TEST(SQLFechaScript, LiteralPerEngine)
{
    TRelojFijo reloj(Dia(2021, 7, 15));
    struct
    {
        int motor;
        const char *literal;
    } casos[] = {
        {INT_PRV_BD_SQLSRV, "CONVERT(DATETIME,'2021-07-15',102)"},
        {INT_PRV_BD_ORACLE, "TO_DATE('2021-07-15', 'yyyy-mm-dd')"},
        {INT_PRV_BD_FIREBI, "CAST('2021-07-15' AS TIMESTAMP)"},
        {INT_PRV_BD_ACCESS, "DATE()"},
        {INT_PRV_BD_OTRABD, "''"},
        {INT_PRV_BD_MARIA, "STR_TO_DATE('2021-07-15', '%Y-%m-%d')"},
        {INT_PRV_BD_MYSQL, "STR_TO_DATE('2021-07-15', '%Y-%m-%d')"},
        {INT_PRV_BD_NUBE, "''"},
        {INT_PRV_QZ_CLOUD, "STR_TO_DATE('2021-07-15', '%Y-%m-%d')"},
        {-1, "''"},
        {9, "''"},
        {INT_PRV_BD_EXCEL, "''"},
    };
    for (const auto &c : casos)
        EXPECT_EQ(SQLFechaScript(c.motor), QLatin1String(c.literal)) << c.motor;
}

TEST(SQLFechaScript, ReadsTheClockOnEveryCall)
{
    int lecturas = 0;
    QDateTime ahora = Dia(2021, 7, 5, 23);
    // Captured by reference, so the later change of ahora reaches the next reading and lecturas
    // counts the calls.
    AsignaRelojScripts([&] {
        ++lecturas;
        return ahora;
    });
    EXPECT_EQ(SQLFechaScript(INT_PRV_BD_FIREBI), QStringLiteral("CAST('2021-07-05' AS TIMESTAMP)"));
    ahora = Dia(2021, 7, 6, 0);
    EXPECT_EQ(SQLFechaScript(INT_PRV_BD_FIREBI), QStringLiteral("CAST('2021-07-06' AS TIMESTAMP)"));
    // Engines whose text holds no date must not read the clock, so the count has to stay as it is
    // here.
    const int antes = lecturas;
    EXPECT_EQ(SQLFechaScript(INT_PRV_BD_ACCESS), QStringLiteral("DATE()"));
    EXPECT_EQ(SQLFechaScript(INT_PRV_BD_NUBE), QStringLiteral("''"));
    EXPECT_EQ(lecturas, antes);
    // Needed before the test returns: the lambda refers to local variables that end with it.
    AsignaRelojScripts({});
}

// The search knows nothing of quotes, so 'x--y' is cut after the x. Blanks on either side of the
// remaining text are kept.
TEST(QuitaComentarioSQL, CutsAtTheFirstDoubleDash)
{
    struct
    {
        const char *texto, *resultado;
    } casos[] = {
        {"  UPDATE T SET A = 1 -- T.ID", "  UPDATE T SET A = 1 "},
        {"UPDATE T SET A = 1", "UPDATE T SET A = 1"},
        {"a -- b -- c", "a "},
        {"INSERT INTO T VALUES ('x--y')", "INSERT INTO T VALUES ('x"},
        {"--todo", ""},
        {"a - b", "a - b"},
        {"", ""},
    };
    for (const auto &c : casos)
        EXPECT_EQ(QuitaComentarioSQL(QLatin1String(c.texto)), QLatin1String(c.resultado)) << c.texto;
}
