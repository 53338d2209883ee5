// The SQL text builders and the empty-marker helpers.
#include <gtest/gtest.h>
#include <QDateTime>
#include <QLocale>
#include "QZDateTime.h"
#include "QZError.h"
#include "QZPruebas.h"
#include "QZPruebasAcceso.h"
#include "grFuncSQL.h"

namespace {
// Raised by SQLUpdate, SQLInsert and SQLInsertValores alike when they get no columns; the
// comparison is literal, so any change of wording breaks these tests.
const QString SIN_CAMPOS =
    QStringLiteral("No se puede crear una instrucción para agregar registros sin especificar los campos de la tabla.");

// Builds both the input and the expected groups, with both ends included: Lista(1, 3) is "1,2,3".
QString Lista(int desde, int hasta, const QString &sep = QStringLiteral(","))
{
    QStringList l;
    for (int i = desde; i <= hasta; ++i)
        l << QString::number(i);
    return l.join(sep);
}

// AsignaCampos also sets the number of columns in use, so a table made here has FNoCampos equal to
// the size of the list.
TDefTab Tabla(const QString &nombre, const TarrDefCampos &campos)
{
    TDefTab t;
    t.FNombreTabla = nombre;
    t.AsignaCampos(campos);
    return t;
}

TEST(TextoSQL, IdentificadorSimpleOCalificado)
{
    for (const char *n : {"VALOR", "_col1", "t2", "V$SESION", "NOMBRES_MO"}) {
        EXPECT_TRUE(EsIdentificadorSQL(QString::fromUtf8(n))) << n;
        EXPECT_TRUE(EsIdentificadorSQL(QString::fromUtf8(n), true)) << n;
    }
    // The second argument allows dots between parts. Each part must then be a valid name by
    // itself, so "a..b", ".a" and "a." fail in both modes. A dollar sign may follow the first
    // character but not open the name, as in "$a".
    for (const char *n : {"LECTURAS_EQ.VALOR", "dbo.LECTURAS.VALOR", "a.b$"}) {
        EXPECT_FALSE(EsIdentificadorSQL(QString::fromUtf8(n))) << n;
        EXPECT_TRUE(EsIdentificadorSQL(QString::fromUtf8(n), true)) << n;
    }
    // Only ASCII: a code-page conversion may turn a look-alike of the quote (U+02BC) into '.
    for (const char *n : {"", " ", "1VALOR", "VALOR FROM X", "VALOR;DROP TABLE X", "VALOR--", "\"VALOR\"", "[VALOR]",
                          "`VALOR`", "a..b", ".a", "a.", "COUNT(*)", "a'b", "a,b", "(SELECT 1)", "a/*b*/",
                          "NOMBRES_MO/**/", "$a", "Medición", "a\u02BCb", "\uFF36\uFF21\uFF2C\uFF2F\uFF32",
                          "VALOR\u0660", "a.\u00B2", "VALOR\n"}) {
        // The list ends with a trailing line break, which a pattern closed only with $ could let
        // through, and with numerals that are not ASCII digits.
        EXPECT_FALSE(EsIdentificadorSQL(QString::fromUtf8(n))) << n;
        EXPECT_FALSE(EsIdentificadorSQL(QString::fromUtf8(n), true)) << n;
    }
}

TEST(TextoSQL, Select)
{
    // Where, grouping, having and order are joined with one blank each, present even when the
    // piece is empty: three trailing blanks here, four when there is no condition either.
    EXPECT_EQ(SQLSelect(QStringLiteral("T"), QStringLiteral("WHERE A = 1"), {}), QStringLiteral("SELECT * FROM T WHERE A = 1   "));
    // An extra expression without column definitions turns the plain * into T.*, so that it can
    // stand beside other columns.
    EXPECT_EQ(SQLSelect(QStringLiteral("T"), {}, {}, {}, {}, QStringLiteral("Max(ID) AS M")),
              QStringLiteral("SELECT T.*,Max(ID) AS M FROM T    "));
    // The values are selected, name, operator and grouping. A is selected and grouped, B becomes a
    // sum with its own name as alias, and C is not selected and so appears nowhere.
    TDefTab t = Tabla(QStringLiteral("T"), {{true, QStringLiteral("A"), TOperGrupo::Nin, true},
                                            {true, QStringLiteral("B"), TOperGrupo::Sum, false},
                                            {false, QStringLiteral("C"), TOperGrupo::Nin, false}});
    // The order of the arguments is not that of the text: having is passed after the order clause
    // but is written before it.
    EXPECT_EQ(SQLSelect(QStringLiteral("T"), QStringLiteral("WHERE X = 1"), {t}, QStringLiteral("ORDER BY T.A"),
                        QStringLiteral("HAVING Sum(T.B) > 0")),
              QStringLiteral("SELECT T.A, Sum(T.B) AS B FROM T WHERE X = 1 Group by T.A HAVING Sum(T.B) > 0 ORDER BY T.A"));
    // Only FNoCampos columns count; operators and a second table.
    t.FNoCampos = 1;
    TDefTab u = Tabla(QStringLiteral("U"), {{true, QStringLiteral("D"), TOperGrupo::Count, false},
                                            {true, QStringLiteral("E"), TOperGrupo::Min, false},
                                            {true, QStringLiteral("F"), TOperGrupo::Max, true}});
    EXPECT_EQ(SQLSelect(QStringLiteral("T"), {}, {t, u}, {}, {}, QStringLiteral("1 AS UNO")),
              QStringLiteral("SELECT T.A, Count(U.D) AS D, Min(U.E) AS E, Max(U.F) AS F,1 AS UNO FROM T  Group by T.A, U.F  "));
    // A "%" inside a text comes out unchanged.
    EXPECT_EQ(SQLSelect(QStringLiteral("T"), QStringLiteral("WHERE A LIKE '%s%1'"), {}),
              QStringLiteral("SELECT * FROM T WHERE A LIKE '%s%1'   "));
}

TEST(TextoSQL, DefinicionDeTabla)
{
    TDefTab t = Tabla(QStringLiteral("T"), {{false, QStringLiteral("A")}, {false, QStringLiteral("B")},
                                            {false, QStringLiteral("B")}});
    EXPECT_EQ(t.FNoCampos, 3);
    // With a repeated name the first position is returned. The search is case-sensitive, and -1
    // means that the column was not found.
    EXPECT_EQ(t.GetIndiceCampo(QStringLiteral("B")), 1);
    EXPECT_EQ(t.GetIndiceCampo(QStringLiteral("b")), -1);
    t.CambiarDatosCampo(1, true, TOperGrupo::Max, true);
    EXPECT_TRUE(t.FCampos[1].FSelec);
    EXPECT_EQ(t.FCampos[1].FOperadorGpo, TOperGrupo::Max);
    EXPECT_TRUE(t.FCampos[1].FUsaGrupo);
    // The operator's enum value is the index into this array, so both must keep the same order.
    EXPECT_EQ(ARR_OPERADOR_SEL[int(TOperGrupo::Count)], QStringLiteral("Count"));
}

TEST(TextoSQL, UpdateDeleteInsertJoin)
{
    EXPECT_EQ(SQLSetUpdate(QStringLiteral("ACTUAL_TABLA_FOLIOS")),
              QStringLiteral("ACTUAL_TABLA_FOLIOS = :ACTUAL_TABLA_FOLIOS"));
    // With a second column and an operator the assignment accumulates on the stored value instead
    // of replacing it.
    EXPECT_EQ(SQLSetUpdate(QStringLiteral("C"), QStringLiteral("C"), QStringLiteral("+")), QStringLiteral("C = C + :C"));
    // The items are complete assignments and are joined as they come, whether they use a parameter
    // or a literal.
    EXPECT_EQ(SQLUpdate(QStringLiteral("T"), QStringLiteral("WHERE ID = 1"), {QStringLiteral("A = :A"), QStringLiteral("B = 2")}),
              QStringLiteral("UPDATE T SET A = :A, B = 2 WHERE ID = 1"));
    EXPECT_EQ(MensajeExcepcion([] { SQLUpdate(QStringLiteral("T"), {}, {}); }), SIN_CAMPOS);
    EXPECT_EQ(SQLDelete(QStringLiteral("T"), QStringLiteral("WHERE ID = 1")), QStringLiteral("DELETE FROM T WHERE ID = 1"));
    EXPECT_EQ(SQLInsert(QStringLiteral("T"), {QStringLiteral("A"), QStringLiteral("B")}),
              QStringLiteral("INSERT INTO T (A, B) VALUES (:A, :B)"));
    EXPECT_EQ(MensajeExcepcion([] { SQLInsert(QStringLiteral("T"), {}); }), SIN_CAMPOS);

    const QString a = SQLJoin(QStringLiteral("T"), TTipoJoin::opLeft, QStringLiteral("A"), {QStringLiteral("c1")});
    EXPECT_EQ(a, QStringLiteral("T LEFT JOIN A ON (c1)"));
    // The first result is passed back as the left side. Since it already contains a JOIN it is
    // wrapped in parentheses, which nests the joins from left to right.
    EXPECT_EQ(SQLJoin(a, TTipoJoin::opLeft, QStringLiteral("B"), {QStringLiteral("c2")}),
              QStringLiteral("(T LEFT JOIN A ON (c1)) LEFT JOIN B ON (c2)"));
    EXPECT_EQ(SQLJoin(QStringLiteral("T"), TTipoJoin::opInner, QStringLiteral("A"), {QStringLiteral("x"), QStringLiteral("y")}),
              QStringLiteral("T INNER JOIN A ON (x AND y)"));
    // A lower-case "join" is not recognised as an earlier join, so no parentheses are added.
    EXPECT_EQ(SQLJoin(QStringLiteral("T join X"), TTipoJoin::opRight, QStringLiteral("A"), {}),
              QStringLiteral("T join X RIGHT JOIN A ON "));
}

TEST(TextoSQL, InsertValoresBajoIdiomaEspaniol)
{
    const QLocale previo;
    // Spanish writes decimals with a comma, so under this locale any number formatted by the
    // locale would break the SQL. The previous default is kept in previo and put back at the end.
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
    const QDateTime fecha(QDate(2024, 3, 5), QTime(1, 2, 3));
    // A null value drops both its column and its place in the list, so B disappears. The date is
    // not written as text but left as the parameter :C.
    EXPECT_EQ(SQLInsertValores(QStringLiteral("T"), {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")},
                               {{QStringLiteral("x"), ftString}, {QVariant(), ftInteger}, {fecha, ftDateTime}}),
              QStringLiteral("INSERT INTO T (A, C) VALUES ('x', :C)"));
    // Numbers are written with a point even when they arrive as the text "2,25", quotes inside a
    // text are doubled, and the blob stays a parameter.
    EXPECT_EQ(SQLInsertValores(QStringLiteral("T"),
                               {QStringLiteral("F"), QStringLiteral("G"), QStringLiteral("S"), QStringLiteral("L"),
                                QStringLiteral("BL")},
                               {{1.5, ftFloat}, {QStringLiteral("2,25"), ftFMTBcd}, {QStringLiteral("it's"), ftWideString},
                                {qint64(9000000000), ftLargeint}, {QByteArray("ab"), ftBlob}}),
              QStringLiteral("INSERT INTO T (F, G, S, L, BL) VALUES (1.5, 2.25, 'it''s', 9000000000, :BL)"));
    EXPECT_EQ(MensajeExcepcion([] { SQLInsertValores(QStringLiteral("T"), {}, {}); }), SIN_CAMPOS);
    // A type without a value text of its own fails; it never takes another column's text.
    EXPECT_NE(MensajeExcepcion([] {
                  // MensajeExcepcion returns "<sin excepción>" when nothing was thrown, so a
                  // different text proves that the boolean column failed.
                  SQLInsertValores(QStringLiteral("T"), {QStringLiteral("A"), QStringLiteral("B")},
                                   {{1, ftInteger}, {true, ftBoolean}});
              }),
              QStringLiteral("<sin excepción>"));
    // A numeric column takes a number or a text that is a plain one, nothing else.
    for (const char *t : {"-3", "+0,5", "12,", ",5"})
        EXPECT_NE(SQLInsertValores(QStringLiteral("T"), {QStringLiteral("N")}, {{QString::fromLatin1(t), ftFMTBcd}}),
                  QString())
            << t;
    // Numeric values are written into the statement without quotes, so these must be refused:
    // added SQL, several commas, hexadecimal, exponents, an empty text and infinity. The message
    // names the column.
    for (const QVariant &v : {QVariant(QStringLiteral("1); DELETE FROM T; --")), QVariant(QStringLiteral("1,2,3")),
                              QVariant(QStringLiteral("0x10")), QVariant(QStringLiteral("1e5")), QVariant(QString()),
                              QVariant(qInf())}) {
        const QString m = MensajeExcepcion(
            [&] { SQLInsertValores(QStringLiteral("T"), {QStringLiteral("N")}, {{v, ftInteger}}); });
        EXPECT_TRUE(m.startsWith(QStringLiteral("El valor de la columna N no es un número"))) << m.toStdString();
    }
    QLocale::setDefault(previo);
}

TEST(TextoSQL, CadenaIN)
{
    // The written blanks are kept. A list with commas ends with a blank before the last
    // parenthesis; a single value does not.
    EXPECT_EQ(SQLCadenaIN(QStringLiteral("ID"), QStringLiteral("1, 2,3")), QStringLiteral("(ID IN (1, 2,3) )"));
    EXPECT_EQ(SQLCadenaIN(QStringLiteral("ID"), QStringLiteral("7")), QStringLiteral("(ID IN (7))"));
    // Groups hold up to 254 values, so 600 become 254, 254 and 92, joined with OR inside one pair
    // of parentheses.
    EXPECT_EQ(SQLCadenaIN(QStringLiteral("ID"), Lista(1, 600)),
              QStringLiteral("(ID IN (%1) OR ID IN (%2) OR ID IN (%3) )").arg(Lista(1, 254), Lista(255, 508), Lista(509, 600)));
    // A group is cut at its 254th comma, and 254 values have only 253 commas; the last value is
    // therefore set apart. With 508 the result is 254, 253 and 1.
    EXPECT_EQ(SQLCadenaIN(QStringLiteral("ID"), Lista(1, 254)),
              QStringLiteral("(ID IN (%1) OR ID IN (254) )").arg(Lista(1, 253)));
    EXPECT_EQ(SQLCadenaIN(QStringLiteral("ID"), Lista(1, 508)),
              QStringLiteral("(ID IN (%1) OR ID IN (%2) OR ID IN (508) )").arg(Lista(1, 254), Lista(255, 507)));
    // A trailing comma with nothing after it adds no empty value.
    EXPECT_EQ(SQLCadenaIN(QStringLiteral("ID"), QStringLiteral("1, 2, ")), QStringLiteral("(ID IN (1, 2) )"));
}

TEST(TextoSQL, GruposINCierranComoLaCadenaIN)
{
    // Written text stays, commas included; the last item comes trimmed with the given end.
    EXPECT_EQ(GruposIN(QStringLiteral("1, 2,3 "), false, QStringLiteral(",")), QStringList{QStringLiteral("1, 2,3,")});
    EXPECT_EQ(GruposIN(QStringLiteral("1, 2,3 "), true, QStringLiteral(", ")), QStringList{QStringLiteral("1, 2,3, ")});
    EXPECT_EQ(GruposIN(QStringLiteral("1, 2, "), true, QStringLiteral(", ")), QStringList{QStringLiteral("1, 2, ")});
    EXPECT_EQ(GruposIN(QStringLiteral("7"), false, QStringLiteral(",")), QStringList{QStringLiteral("7,")});
    // A blank text gives no groups at all, not one empty group.
    EXPECT_EQ(GruposIN(QStringLiteral(" "), false, QStringLiteral(",")), QStringList());
    // A group closes at its 254th comma; a last item that would be the 254th stands alone.
    EXPECT_EQ(GruposIN(Lista(1, 600), false, QStringLiteral(",")),
              (QStringList{Lista(1, 254) + QLatin1Char(','), Lista(255, 508) + QLatin1Char(','),
                           Lista(509, 600) + QLatin1Char(',')}));
    EXPECT_EQ(GruposIN(Lista(1, 254, QStringLiteral(", ")), true, QStringLiteral(", ")),
              (QStringList{Lista(1, 253, QStringLiteral(", ")) + QStringLiteral(", "), QStringLiteral("254, ")}));
    // The same 254 values with a closing comma do reach the 254th comma, so they stay in one
    // group.
    EXPECT_EQ(GruposIN(Lista(1, 254) + QLatin1Char(','), false, QStringLiteral(",")),
              QStringList{Lista(1, 254) + QLatin1Char(',')});
}

TEST(TextoSQL, CadenaINLista)
{
    EXPECT_EQ(SQLCadenaINLista(QStringLiteral("ID"), {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}),
              QStringLiteral("ID IN (1,2,3)"));
    // Items with blanks or double quotes are wrapped in double quotes and inner ones doubled, so
    // x"y becomes "x""y"; plain items such as 1 stay bare.
    EXPECT_EQ(SQLCadenaINLista(QStringLiteral("N"), {QStringLiteral("'a b'"), QStringLiteral("x\"y")}),
              QStringLiteral("N IN (\"'a b'\",\"x\"\"y\")"));
    const QStringList l = Lista(1, 300).split(QLatin1Char(','));
    // Starting from a list, the cut is made by items: 300 give 254 and 46. The outer parentheses
    // appear only when there is more than one group.
    EXPECT_EQ(SQLCadenaINLista(QStringLiteral("ID"), l),
              QStringLiteral("(ID IN (%1) OR ID IN (%2))").arg(Lista(1, 254), Lista(255, 300)));
}

TEST(TextoSQL, CargaValorNuloPorTipoYBandera)
{
    struct TCaso
    {
        TFieldType tipo;
        QVariant valor;
        bool bandera, nulo;
    };
    const QVariant menosUno(-1), vacia(FECHA_VACIA), textoNull(QStringLiteral("Null")), textoVacio(QStringLiteral(""));
    // Three markers count as empty, each for its own types. -1 does so for the integer types and
    // ftFMTBcd, and only with the flag on; FECHA_VACIA for ftDate and ftDateTime; "Null" or an
    // empty text for ftString and ftWideString, these last two markers whatever the flag says. The
    // other rows pair a marker with a type outside its group, such as -1 in ftFloat or an empty
    // text in ftMemo, and must pass through.
    const TCaso casos[] = {
        {ftInteger, menosUno, true, true},     {ftInteger, menosUno, false, false},
        {ftSmallint, menosUno, true, true},    {ftLargeint, QVariant(qint64(-1)), true, true},
        {ftFMTBcd, menosUno, true, true},      {ftFloat, menosUno, true, false},
        {ftString, menosUno, true, false},     {ftDateTime, menosUno, true, false},
        {ftDate, vacia, false, true},          {ftDateTime, vacia, true, true},
        {ftInteger, vacia, true, false},       {ftString, vacia, true, false},
        {ftTimeStamp, vacia, true, false},     {ftString, textoNull, false, true},
        {ftWideString, textoVacio, false, true}, {ftInteger, textoNull, true, false},
        {ftMemo, textoVacio, true, false},     {ftString, QVariant(QStringLiteral("x")), true, false},
        {ftInteger, QVariant(0), true, false},
    };
    for (const TCaso &c : casos) {
        SCOPED_TRACE(testing::Message() << "tipo " << c.tipo << " valor " << c.valor.toString().toStdString() << " bandera "
                                        << c.bandera);
        const QVariant r = CargaValorNulo(c.tipo, c.valor, c.bandera);
        // Empty is reported as an invalid QVariant; any other value must come back unchanged.
        EXPECT_EQ(!r.isValid(), c.nulo);
        if (!c.nulo) {
            EXPECT_EQ(r, c.valor);
        }
    }
    // CargaValor takes no flag and acts as if it were on: -1 is empty for an integer but an
    // ordinary value for a float.
    EXPECT_FALSE(CargaValor(ftInteger, -1).isValid());
    EXPECT_EQ(CargaValor(ftFloat, -1), QVariant(-1));
}
} // namespace
