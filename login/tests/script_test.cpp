// The new-database script runner: how lines become statements, the ":filtro"
// binding and the stop after the first failing statement (recording seam).
#include <gtest/gtest.h>
#include "QZDataSet.h"
#include "QZPruebas.h"
#include "modDatos.h"
#include "modDatosAsistenteCrearBD.h"

namespace {
// Each test gets its own recording module: AbreConx opens it, the script runner executes against
// it, and the test reads the recorded texts or bound values back. The sink gathers the messages
// raised meanwhile.
class Ejecucion : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Recording goes on before AbreConx, so the connection to the invented server "srv" is
        // opened under recording as well.
        m.ActivaGrabacion();
        QString error;
        ASSERT_TRUE(m.AbreConx(QStringLiteral("srv"), QStringLiteral("bd"), QStringLiteral("sa"),
                               QStringLiteral("x"), INT_PRV_BD_SQLSRV, error));
        // Drops whatever the opening recorded, so that positions in the recording count script
        // statements only.
        m.LimpiaGrabacion();
    }
    TfrmModDatos m;
    TSinkMensajes sink;
};

struct TCaso
{
    const char *que;
    QStringList lineas;
    QStringList sentencias;
};
} // namespace

TEST_F(Ejecucion, LinesBecomeStatements)
{
    // A middle line is joined after a blank, while a line that closes with ; is joined directly
    // and loses its ;. So "a", "b; -- c" gives "ab", but "INSERT INTO T (A)", "VALUES (1)", "GO"
    // keeps a blank between the two. The cut at -- comes after the joining: "a", "-- x", "b"
    // becomes "a -- x b" and runs as "a ", so b is lost with the comment.
    const TCaso casos[] = {
        {"closing line", {"create table A (", "ID numeric(9) not null,", ");"}, {"create table A ( ID numeric(9) not null,)"}},
        {"GO line", {"INSERT INTO T (A)", "VALUES (1)", "GO"}, {"INSERT INTO T (A) VALUES (1)"}},
        {"go in lower case", {"a", "go"}, {"a"}},
        {"a GO with a blank is text", {"a", " GO", "Go"}, {"a  GO"}},
        {"one-line statement", {"UPDATE T SET A = 1;"}, {"UPDATE T SET A = 1"}},
        {"skipped at the start", {"", "   ", "x commit y", "/* banner */", "  -- nota", "a", "GO"}, {"a"}},
        {"COMMIT in capitals is a statement", {"COMMIT", "GO"}, {"COMMIT"}},
        {"skipped inside, but not --", {"a", "  /* c */", " ", "-- x", "b", "GO"}, {"a "}},
        {"trailing comment", {"UPDATE T SET A = 1 -- T.ID", "GO"}, {"UPDATE T SET A = 1 "}},
        {"text after the ; is dropped", {"a", "b; -- c"}, {"ab"}},
        {"; not last at the start opens", {"a; -- c", "b;"}, {"a; "}},
        {"; alone runs nothing", {";", "   ;", "a;"}, {"a"}},
        {"GO with nothing open opens", {"GO", "x;"}, {"GOx"}},
        {"leading blanks kept", {"  INSERT INTO X", "GO"}, {"  INSERT INTO X"}},
        {"SIS_RUT_STAT is trimmed", {"  INSERT INTO SIS_RUT_STAT", "VALUES (1) ", "GO"}, {"INSERT INTO SIS_RUT_STAT VALUES (1)"}},
        {"unfinished text is not run", {"a", "GO", "b", "c"}, {"a"}},
        {"statements in order", {"a", "GO", "b;", "c", "d;"}, {"a", "b", "cd"}},
    };
    for (const TCaso &c : casos) {
        SCOPED_TRACE(c.que);
        // The cases share one module, so the statements of the previous case have to go before the
        // next one runs.
        m.LimpiaGrabacion();
        EXPECT_TRUE(EjecutaScriptNuevaBD(m, c.lineas, fKEB));
        EXPECT_EQ(m.TextosGrabados(), c.sentencias);
    }
    // One check after the loop covers the whole table: no case may raise a message.
    EXPECT_TRUE(sink.Mensajes().isEmpty());
}

TEST_F(Ejecucion, StopsAfterTheFirstFailingStatement)
{
    // Makes the first statement that begins with b fail with this text.
    m.FallaEnesima(QStringLiteral("^b"), 1, QStringLiteral("Table B already exists"));
    QStringList log;
    // If the runner went on after the failing b, the recording would also hold c and d.
    const TListaScript script = {"a", "GO", "b;", "c", "GO", "d;", "b;"};
    EXPECT_FALSE(EjecutaScriptNuevaBD(m, script, fQZ, {}, nullptr, [&](const QString &t) { log << t; }));
    // The failing statement is not recorded; nothing after it runs.
    EXPECT_EQ(m.TextosGrabados(), QStringList({"a"}));
    ASSERT_EQ(sink.Mensajes().size(), 1);
    EXPECT_EQ(sink.Mensajes().at(0).Tipo, itError);
    EXPECT_EQ(sink.Mensajes().at(0).ustContenido, QStringLiteral("Table B already exists"));
    // The log callback receives the same text as the sink, once and with nothing added.
    EXPECT_EQ(log, QStringList({"Table B already exists"}));
}

TEST_F(Ejecucion, FiltersBindToTheMainFamilyFiltroStatements)
{
    // Three statements carry :filtro but only two rows are given, so the last one tests what
    // happens when the rows run out. The UPDATE has no :filtro and must get no value.
    const TListaScript script = {"INSERT INTO GRAFICAS_PERS (ID, FILTRO)", "VALUES (1, :filtro)", "GO",
                                 "INSERT INTO GRAFICAS_PERS (ID, FILTRO) VALUES (2, :filtro);",
                                 "UPDATE SIS_TABLA_FOLIOS SET ACTUAL_TABLA_FOLIOS = 3;",
                                 "INSERT INTO GRAFICAS_PERS (ID, FILTRO) VALUES (3, :filtro);"};
    const QList<QByteArray> filtros = {QByteArray("\x01\x02", 2), QByteArray("segundo")};
    EXPECT_TRUE(EjecutaScriptNuevaBD(m, script, fQZ, filtros));
    const auto &g = m.SentenciasGrabadas();
    ASSERT_EQ(g.size(), 4);
    EXPECT_EQ(g.at(0).Valores, QVariantList({filtros.at(0)}));
    EXPECT_EQ(g.at(1).Valores, QVariantList({filtros.at(1)}));
    EXPECT_TRUE(g.at(2).Valores.isEmpty());
    // Past the last row the last row is bound again.
    EXPECT_EQ(g.at(3).Valores, QVariantList({filtros.at(1)}));

    // Other families run such a statement without a value.
    m.LimpiaGrabacion();
    // With fKEB the same script still runs its four statements, but the rows passed along are not
    // bound.
    EXPECT_TRUE(EjecutaScriptNuevaBD(m, script, fKEB, filtros));
    ASSERT_EQ(m.SentenciasGrabadas().size(), 4);
    EXPECT_TRUE(m.SentenciasGrabadas().at(0).Valores.isEmpty());
}

TEST_F(Ejecucion, FiltersBindFromTheRowsOfADataSet)
{
    const TListaScript script = {"INSERT INTO GRAFICAS_PERS (ID, FILTRO) VALUES (1, :filtro);",
                                 "UPDATE SIS_TABLA_FOLIOS SET ACTUAL_TABLA_FOLIOS = 3;",
                                 "INSERT INTO GRAFICAS_PERS (ID, FILTRO) VALUES (2, :filtro);",
                                 "INSERT INTO GRAFICAS_PERS (ID, FILTRO) VALUES (3, :filtro);"};
    TQZDataSet cds;
    // The only field, so it has index 0, which AsignaValor uses below for each appended row.
    cds.AgregaCampo(QStringLiteral("FILTRO"), TQZTipoCampo::Blob);
    for (const char *valor : {"primero", "segundo"}) {
        cds.Append();
        cds.AsignaValor(0, QByteArray(valor));
    }
    // The cursor left elsewhere does not matter: each statement starts from the first row.
    cds.Last();
    EXPECT_TRUE(EjecutaScriptNuevaBD(m, script, fQZ, cds));
    const auto &g = m.SentenciasGrabadas();
    ASSERT_EQ(g.size(), 4);
    // The cursor stood on "segundo", so reading the current row would have bound that value here.
    // "primero" shows that the first row was used.
    EXPECT_EQ(g.at(0).Valores, QVariantList({QByteArray("primero")}));
    EXPECT_TRUE(g.at(1).Valores.isEmpty());
    EXPECT_EQ(g.at(2).Valores, QVariantList({QByteArray("segundo")}));
    // Two rows serve three :filtro statements: the third gets the second row again, as with the
    // list of values.
    EXPECT_EQ(g.at(3).Valores, QVariantList({QByteArray("segundo")}));
}
