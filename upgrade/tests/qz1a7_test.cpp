// Main packs 1 to 7 on databases of the level builder (embedded Firebird or the private
// MariaDB server, by the build target), their statement texts for the engines that only
// run as recordings, and the type map against the structure renderer.
#include <gtest/gtest.h>
#include <QDate>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <map>
#include "DescripcionesPaquetes.h"
#include "CreaBaseNivel.h"
#include "QZError.h"
#include "QZEsquemaPrueba.h"
#include "PruebaPaquetes.h"
#include "modActualizaAplicacion.h"
#include "modActualizaAplicacionTipos.h"
#include "modConstLogin.h"
#include "modDatos.h"
#include "modFiltrosSP3.h"
#include "modPaquetesQZ.h"

namespace {

#ifdef QZ_QZ1A7_MOTOR_maria
// The engine is fixed at compile time, so each build of this source runs the database tests
// against one engine. The MariaDB build leaves out the statement texts and the type map at the
// end.
constexpr int MOTOR = INT_PRV_BD_MARIA;
#else
constexpr int MOTOR = INT_PRV_BD_FIREBI;
#endif

// The recommended charts of the level databases in Spanish, as the packs write them.
class TEntorno : public ::testing::Environment
{
public:
    // The packs take the language of the chart texts from this global. The Graficas tests compare
    // Spanish texts, so it has to be set before a pack 3 runs.
    void SetUp() override { gDatConfLogIn.ustIdiomaActivo = QStringLiteral("2"); }
    void TearDown() override;
};
// GoogleTest takes ownership of the environment, so nothing here deletes it. The pointer exists
// for its initializer, which registers the environment before main runs the tests.
[[maybe_unused]] const auto *gEntorno = ::testing::AddGlobalTestEnvironment(new TEntorno);

// The shared reference at level 7 and the schema read from it. Esquema7 fills both on first use.
// The tests read this database and run no packs on it, since a change here would shift the
// yardstick of the tests that follow.
std::unique_ptr<TBaseNivel> gNivel7;
TEsquemaBD gEsquema7;

// Defined outside the class because gNivel7 is declared after it. Releasing the database here ends
// it when the tests finish, not during the destruction of static objects, when others it needs may
// be gone.
void TEntorno::TearDown()
{
    LiberaPlantillas();
    gNivel7.reset();
}

std::unique_ptr<TBaseNivel> Nivel(int k) { return NivelQZ(MOTOR, k); }

// Builds the reference on the first call and hands out the cached schema afterwards. Tests also
// call it for its side effect: gNivel7 is null until then, and the row comparison dereferences it.
const TEsquemaBD &Esquema7()
{
    if (!gNivel7) {
        gNivel7 = CreaBaseNivel(fQZ, MOTOR, 7);
        gEsquema7 = LeeEsquema(gNivel7->Db(), MOTOR);
    }
    return gEsquema7;
}

// First column of the first row, or an invalid QVariant when the query gives no row. An SQL error
// throws with the statement in its text, which GoogleTest reports as a failure of the running
// test.
QVariant Valor(TBaseNivel &b, const QString &pustSQL)
{
    QSqlQuery q(b.Db());
    // High precision has to be set before exec. It asks the driver for numerics as text, so
    // 18-digit ids and counters are not rounded through a double.
    q.setNumericalPrecisionPolicy(QSql::HighPrecision);
    if (!q.exec(pustSQL))
        throw EQZError(pustSQL + QStringLiteral(": ") + q.lastError().text());
    return q.next() ? q.value(0) : QVariant();
}

// First column of the whole result, in query order. An empty list means no rows, which a single
// value could not tell apart from a counter of 0.
QList<qint64> Numeros(TBaseNivel &b, const QString &pustSQL)
{
    QSqlQuery q(b.Db());
    q.setNumericalPrecisionPolicy(QSql::HighPrecision);
    if (!q.exec(pustSQL))
        throw EQZError(pustSQL + QStringLiteral(": ") + q.lastError().text());
    QList<qint64> r;
    // The detour through text keeps 64-bit values exact. A null, or text that is not a whole
    // number, becomes 0 here.
    while (q.next())
        r << q.value(0).toString().toLongLong();
    return r;
}

// The test's own connection ends so that the engine sees the database alone.
void Suelta(TBaseNivel &b) { QSqlDatabase::database(b.Db().connectionName()).close(); }

// The class under test with two replacements: it takes the access data of a test database, and its
// clock stands still at 10:30 on FECHA_RELOJ, so rows dated by the clock can be compared with a
// constant.
class TModPrueba : public TdmModActualizaAplicacion
{
public:
    explicit TModPrueba(const TAccesoPrueba &a)
    {
        AsignaAccesoPrueba(*this, a);
        frmModDatosTemp->AsignaReloj([] { return QDateTime(FECHA_RELOJ, QTime(10, 30)); });
    }
};

// Outcome of one run: bolDetiene is what ActualizaHasta returned, true when the update stopped,
// and Traza holds the statement texts recorded on the way, in order.
struct TCorrida
{
    bool bolDetiene = false;
    QStringList Traza;
};

// The test entry with packs 1 to pintHasta; pAntes prepares the engine's connection.
TCorrida Corre(TBaseNivel &b, int pintHasta, const std::function<void(TfrmModDatos &)> &pAntes = {})
{
    // Has to come before the module is built and connects, because the test's own connection would
    // otherwise still be open during the schema changes.
    Suelta(b);
    TCorrida c;
    TModPrueba m(b.acceso);
    // Tracing starts before the hook and the run, so the statements of both end up in the trace.
    m.frmModDatosTemp->ActivaTraza();
    // The hook sees the connection before the first pack. The tests use it to plant a failure for
    // a statement that matches a pattern.
    if (pAntes)
        pAntes(*m.frmModDatosTemp);
    c.bolDetiene = m.ActualizaHasta(fQZ, pintHasta);
    // Copied out while the module is still alive; the module and its connection end with this
    // function.
    c.Traza = m.frmModDatosTemp->TextosGrabados();
    return c;
}

// The schema of the database against level 7 of the builder.
QStringList DiferenciasCon7(TBaseNivel &b)
{
    // An empty list means that the schemas agree, apart from differences the comparison accepts by
    // itself.
    return DiferenciasNoPermitidas(ComparaEsquemas(LeeEsquema(b.Db(), MOTOR), Esquema7()));
}

// SP_QZ holds packs 1 to 7 with their keys, descriptions and dates.
void RevisaPaquetes(TBaseNivel &b)
{
    QSqlQuery q(b.Db());
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT ID_SP_QZ, CLAVE_SP_QZ, LINK_SP_QZ, FC_SP_QZ FROM SP_QZ ORDER BY ID_SP_QZ")));
    // Packs 1 to 5 carry fixed dates, while 6 and 7 are dated by the clock, which TModPrueba holds
    // at FECHA_RELOJ.
    const QDate fechas[7] = {{2018, 11, 30}, {2019, 7, 1}, {2019, 7, 26}, {2019, 8, 31}, {2019, 9, 20}, FECHA_RELOJ,
                             FECHA_RELOJ};
    int n = 0;
    for (; q.next(); ++n) {
        // Guards the arrays of seven: an eighth row would read past the end of fechas. A fatal
        // failure ends this helper but not the calling test.
        ASSERT_LT(n, 7);
        EXPECT_EQ(q.value(0).toInt(), n + 1);
        EXPECT_EQ(q.value(1).toString(), QString::fromUtf8(ARR_PAQUETES_QZ[n]));
        EXPECT_EQ(q.value(2).toString(), QString::fromUtf8(DESCRIPCIONES_QZ[n]));
        EXPECT_EQ(q.value(3).toDate(), fechas[n]) << n + 1;
    }
    // The loop checks the rows that are there and would pass on an empty table, so the count has
    // to be checked on its own.
    EXPECT_EQ(n, 7);
}

} // namespace

// ---- Level 0 to level 7 ----

TEST(Subida, Nivel0A7PaqueteAPaquete)
{
    // Builds the reference before the sink exists, so that messages of the builder cannot mix with
    // those of the packs.
    Esquema7();
    auto b = Nivel(0);
    // After the builder, which has a sink of its own.
    TSinkMensajes sink;
    // Counter 90 after each pack. It equals the pack number up to pack 3 and runs one ahead from
    // pack 4 on: 3 after pack 3, but 5 after pack 4 and 8 after pack 7.
    const qint64 contadores[7] = {1, 2, 3, 5, 6, 7, 8};
    // Each round allows one pack more on the same database, so the run for pack 4 also shows that
    // packs 1 to 3, already registered, do no harm when met again.
    for (int n = 1; n <= 7; ++n) {
        const TCorrida c = Corre(*b, n);
        ASSERT_FALSE(c.bolDetiene) << n << ": " << Unidos(sink.Contenidos()).toStdString();
        EXPECT_EQ(Folio(*b, 90), contadores[n - 1]) << n;
    }
    // Checked after the last round, so a message from any of the seven runs fails the test, even
    // if that run did not stop.
    EXPECT_TRUE(sink.Mensajes().isEmpty()) << Unidos(sink.Contenidos()).toStdString();
    EXPECT_EQ(DiferenciasCon7(*b), QStringList());
    RevisaPaquetes(*b);
    // The rows the packs write are those of a database made at level 7.
    Esquema7();
    for (const char *tabla : {"GRAFICAS_PERS", "SIS_TABLA_FOLIOS"})
        EXPECT_EQ(ComparaFilas(b->Db(), gNivel7->Db(), QString::fromLatin1(tabla)), QStringList()) << tabla;
    // Exactly three option rows. The run for pack 7 came after pack 6 wrote them, so a second
    // insert would show as a higher count.
    EXPECT_EQ(Numero(*b, QStringLiteral("SELECT COUNT(*) FROM OPCION WHERE OPC_GRUPO = 'PACK_0006' AND OPC_LLAVE = "
                                        "'PACK_0006' AND OPC_VALOR = '16'")),
              3);
    // At level 7 nothing is left to do.
    const TCorrida c = Corre(*b, 7);
    // A repeated login has to be free of writes. The filtered list also contains transaction
    // statements, as the pack 2 case below shows, so an empty one means that no transaction was
    // opened either.
    EXPECT_FALSE(c.bolDetiene);
    EXPECT_EQ(Escrituras(c.Traza), QStringList());
}

// ---- Pack 3's charts ----

struct TCasoGraficas
{
    // One starting state of counter 91 and what pack 3 should make of it. The twelve system charts
    // take the ids base + 1 to base + 12, and fila91 is the counter expected afterwards.
    const char *nombre;
    const char *cambio; // on level 2, before pack 3
    qint64 base;
    qint64 fila91;      // -1: no row 91
};
// GoogleTest finds this by argument lookup and prints the case name. Without it a failure would
// show the raw bytes of the struct.
void PrintTo(const TCasoGraficas &c, std::ostream *os) { *os << c.nombre; }

class Graficas : public ::testing::TestWithParam<TCasoGraficas>
{
};

// Runs pack 3 alone on a level 2 database and checks what depends on the starting counter (ids and
// the counter itself) and what must survive the trip through SQL: the large filters and the quoted
// texts.
TEST_P(Graficas, IdsFiltrosYComillas)
{
    auto b = Nivel(2);
    TSinkMensajes sink;
    if (GetParam().cambio)
        EjecutaBD(*b, QString::fromLatin1(GetParam().cambio));
    ASSERT_FALSE(Corre(*b, 3).bolDetiene) << Unidos(sink.Contenidos()).toStdString();
    const qint64 base = GetParam().base;
    // The expected ids are consecutive. With base 40 they are 41 to 52, so a gap, a repeated chart
    // or a wrong start changes the list.
    QList<qint64> ids;
    for (qint64 i = 1; i <= 12; ++i)
        ids << base + i;
    EXPECT_EQ(Numeros(*b, QStringLiteral("SELECT ID_GRAFICAS_PERS FROM GRAFICAS_PERS WHERE ES_SISTEMA = 1 ORDER BY 1")),
              ids);
    // Read as a list because a missing row must stay missing: without row 91 the pack numbers from
    // 1 and does not create the counter.
    EXPECT_EQ(Numeros(*b, QStringLiteral("SELECT ACTUAL_TABLA_FOLIOS FROM SIS_TABLA_FOLIOS WHERE ID_SIS_TABLA_FOLIOS = 91")),
              GetParam().fila91 < 0 ? QList<qint64>() : QList<qint64>{GetParam().fila91});
    const QList<QByteArray> filtros = FiltrosSP3();
    // Positions of the filtered charts counted from base, in the order of FiltrosSP3. With base 40
    // they are the ids 43, 45 and 46.
    const int conFiltro[3] = {3, 5, 6};
    const int longitudes[3] = {31765, 31717, 31751};
    for (int i = 0; i < 3; ++i) {
        const QByteArray f =
            Valor(*b, QStringLiteral("SELECT FILTRO FROM GRAFICAS_PERS WHERE ID_GRAFICAS_PERS = %1").arg(base + conFiltro[i]))
                .toByteArray();
        // The length is compared first, so a truncated blob shows as a number. The content goes
        // through EXPECT_TRUE, which prints the chart position and not two blobs of more than
        // 31000 bytes.
        EXPECT_EQ(f.size(), longitudes[i]);
        EXPECT_TRUE(f == filtros.at(i)) << conFiltro[i];
    }
    // Twelve charts less the three with a filter leave nine. They must hold NULL; an empty blob
    // would not be counted here.
    EXPECT_EQ(Numero(*b, QStringLiteral("SELECT COUNT(*) FROM GRAFICAS_PERS WHERE FILTRO IS NULL")), 9);
    // The text itself contains single quotes, so it arrives whole only if the pack doubles them in
    // its SQL literal or binds the value.
    EXPECT_EQ(Valor(*b, QStringLiteral("SELECT COMENT_GRAF2 FROM GRAFICAS_PERS WHERE ID_GRAFICAS_PERS = %1").arg(base + 3))
                  .toString(),
              QStringLiteral("Filtro: (Prioridad del equipo = 'Alta')"));
    EXPECT_EQ(Valor(*b, QStringLiteral("SELECT DESC_GRAFICAS_PERS FROM GRAFICAS_PERS WHERE ID_GRAFICAS_PERS = %1")
                            .arg(base + 6))
                  .toString(),
              QStringLiteral("Tiempo total invertido de MO por equipo/inmueble (hora normal)"));
}

// En0 leaves level 2 as built, whose counter is 0, so the ids are 1 to 12 and the counter ends at
// 12. En40 starts at 40 and ends at 52. SinFila deletes the counter, and the numbering starts at 1
// again.
INSTANTIATE_TEST_SUITE_P(
    Fila91, Graficas,
    ::testing::Values(TCasoGraficas{"En0", nullptr, 0, 12},
                      TCasoGraficas{"En40", "UPDATE SIS_TABLA_FOLIOS SET ACTUAL_TABLA_FOLIOS = 40 WHERE ID_SIS_TABLA_FOLIOS = 91",
                                    40, 52},
                      TCasoGraficas{"SinFila", "DELETE FROM SIS_TABLA_FOLIOS WHERE ID_SIS_TABLA_FOLIOS = 91", 0, -1}),
    [](const auto &i) { return std::string(i.param.nombre); });

// ---- Edge cases of the packs ----

TEST(Casos, FlujoYTablaDePaquetesPresentesSoloFilas)
{
    // At level 1 the tables of pack 1 exist. With both rows deleted the pack has to notice the
    // tables and write the rows alone.
    auto b = Nivel(1);
    TSinkMensajes sink;
    // Both deletions are needed. If the counter row stays while the pack row is gone, the run
    // stops, as the next test shows.
    EjecutaBD(*b, QStringLiteral("DELETE FROM SIS_TABLA_FOLIOS WHERE ID_SIS_TABLA_FOLIOS = 90"));
    EjecutaBD(*b, QStringLiteral("DELETE FROM SP_QZ"));
    const TCorrida c = Corre(*b, 1);
    EXPECT_FALSE(c.bolDetiene) << Unidos(sink.Contenidos()).toStdString();
    const QStringList e = Escrituras(c.Traza);
    // Four writes, with the two inserts at positions 1 and 2 between the opening and closing
    // transaction statements. A create table would make the list longer.
    ASSERT_EQ(e.size(), 4) << Unidos(e).toStdString();
    EXPECT_TRUE(e.at(1).startsWith(QLatin1String("INSERT INTO SIS_TABLA_FOLIOS"))) << e.at(1).toStdString();
    EXPECT_TRUE(e.at(2).startsWith(QLatin1String("INSERT INTO SP_QZ"))) << e.at(2).toStdString();
    EXPECT_EQ(Folio(*b, 90), 1);
    // Eighteen nines do not fit in 32 bits, so this also shows that the limit is written and read
    // back at full width.
    EXPECT_EQ(Numero(*b, QStringLiteral("SELECT MAXIMO_TABLA_FOLIOS FROM SIS_TABLA_FOLIOS WHERE ID_SIS_TABLA_FOLIOS = 90")),
              999999999999999999LL);
}

// Pack 1 inserts counter row 90 before its own row in SP_QZ. Here row 90 is still present, so the
// run has to stop with one message, and no pack row may be left behind.
TEST(Casos, FolioDeSPQZSinPaqueteFallaEnLaFila90)
{
    auto b = Nivel(1);
    TSinkMensajes sink;
    EjecutaBD(*b, QStringLiteral("DELETE FROM SP_QZ"));
    const TCorrida c = Corre(*b, 1);
    EXPECT_TRUE(c.bolDetiene);
    ASSERT_EQ(sink.Mensajes().size(), 1);
    EXPECT_EQ(Numero(*b, QStringLiteral("SELECT COUNT(*) FROM SP_QZ")), 0);
}

// Its objects all there, only the pack row is missing: the pack writes that row and its counter.
TEST(Casos, Pack2ConTodoLoSuyoSoloEscribeSuFila)
{
    auto b = Nivel(2);
    TSinkMensajes sink;
    EjecutaBD(*b, QStringLiteral("DELETE FROM SP_QZ WHERE ID_SP_QZ = 2"));
    // 1 is the value the counter has after pack 1, so the database looks as if pack 2 had made its
    // objects but not registered itself.
    EjecutaBD(*b, QStringLiteral("UPDATE SIS_TABLA_FOLIOS SET ACTUAL_TABLA_FOLIOS = 1 WHERE ID_SIS_TABLA_FOLIOS = 90"));
    const TCorrida c = Corre(*b, 2);
    EXPECT_FALSE(c.bolDetiene) << Unidos(sink.Contenidos()).toStdString();
    QStringList escrituras = Escrituras(c.Traza);
    // The transaction frame is taken out so that the two remaining entries are the pack row and
    // the counter update.
    escrituras.removeAll(QStringLiteral("BEGIN TRANSACTION"));
    escrituras.removeAll(QStringLiteral("COMMIT"));
    ASSERT_EQ(escrituras.size(), 2) << Unidos(escrituras).toStdString();
    EXPECT_TRUE(escrituras[0].startsWith(QLatin1String("INSERT INTO SP_QZ(ID_SP_QZ, CLAVE_SP_QZ, FC_SP_QZ, LINK_SP_QZ)VALUES (2, 'PACK_0002', ")))
        << escrituras[0].toStdString();
    EXPECT_EQ(Folio(*b, 90), 2);
    EXPECT_EQ(Valor(*b, QStringLiteral("SELECT FC_SP_QZ FROM SP_QZ WHERE ID_SP_QZ = 2")).toDate(), QDate(2019, 7, 1));
}

// A failing schema step must leave neither the counter nor the pack row. Either of them would make
// the next run see pack 1 as partly or wholly registered.
TEST(Casos, PasoDeEsquemaFallidoNoDejaFila90)
{
    auto b = Nivel(0);
    TSinkMensajes sink;
    const TCorrida c = Corre(*b, 1, [](TfrmModDatos &m) {
        // Makes the first statement that matches the pattern fail with the given text. The message
        // shown has to end in that text, so the engine's own words reach the user.
        m.FallaEnesima(QStringLiteral("^create table FLUJO_RECURSOS"), 1, QStringLiteral("sin espacio"));
    });
    EXPECT_TRUE(c.bolDetiene);
    ASSERT_EQ(sink.Mensajes().size(), 1);
    EXPECT_TRUE(sink.Mensajes().at(0).ustContenido.endsWith(QLatin1String("Error: sin espacio")))
        << sink.Mensajes().at(0).ustContenido.toStdString();
    EXPECT_EQ(Numero(*b, QStringLiteral("SELECT COUNT(*) FROM SIS_TABLA_FOLIOS WHERE ID_SIS_TABLA_FOLIOS = 90")), 0);
    EXPECT_EQ(Numero(*b, QStringLiteral("SELECT COUNT(*) FROM SP_QZ")), 0);
}

// Level 5 has the objects of pack 5, and the test removes its row and sets the counter back to 5,
// the value after pack 4. Pack 6 then has to add the missing row as well as its own.
TEST(Casos, Pack6ReparaLaFilaDelPack5)
{
    auto b = Nivel(5);
    TSinkMensajes sink;
    EjecutaBD(*b, QStringLiteral("DELETE FROM SP_QZ WHERE ID_SP_QZ = 5"));
    EjecutaBD(*b, QStringLiteral("UPDATE SIS_TABLA_FOLIOS SET ACTUAL_TABLA_FOLIOS = 5 WHERE ID_SIS_TABLA_FOLIOS = 90"));
    ASSERT_FALSE(Corre(*b, 6).bolDetiene) << Unidos(sink.Contenidos()).toStdString();
    // This date differs from 20 September 2019, which RevisaPaquetes expects after a plain climb,
    // so it tells the row repaired by pack 6 from one written by pack 5.
    EXPECT_EQ(Valor(*b, QStringLiteral("SELECT FC_SP_QZ FROM SP_QZ WHERE ID_SP_QZ = 5")).toDate(), QDate(2019, 11, 20));
    EXPECT_EQ(Valor(*b, QStringLiteral("SELECT LINK_SP_QZ FROM SP_QZ WHERE ID_SP_QZ = 5")).toString(),
              QString::fromUtf8(DESCRIPCIONES_QZ[4]));
    EXPECT_EQ(Valor(*b, QStringLiteral("SELECT FC_SP_QZ FROM SP_QZ WHERE ID_SP_QZ = 6")).toDate(), FECHA_RELOJ);
    EXPECT_EQ(Folio(*b, 90), 7);
    // Compared with a fresh level 6 because the shared reference is already one pack further. The
    // temporary database lives until the end of the full expression, long enough for its schema to
    // be read.
    EXPECT_EQ(DiferenciasNoPermitidas(ComparaEsquemas(LeeEsquema(b->Db(), MOTOR), LeeEsquema(Nivel(6)->Db(), MOTOR))),
              QStringList());
}

struct TCasoAdjuntos
{
    // Ids put into ADJUNTOS_ANT_DESP, counter 2 before pack 6, and the counter expected
    // afterwards, which is the larger of the old counter and the highest id.
    const char *nombre;
    QList<qint64> ids;
    qint64 fila2, esperado;
};
void PrintTo(const TCasoAdjuntos &c, std::ostream *os) { *os << c.nombre; }

class Adjuntos : public ::testing::TestWithParam<TCasoAdjuntos>
{
};

// Pack 6 brings counter 2 up to the ids already in the table. Lowering it would hand out ids a
// second time, so a counter that is ahead has to stay.
TEST_P(Adjuntos, ContadorSoloSube)
{
    auto b = Nivel(5);
    TSinkMensajes sink;
    for (qint64 id : GetParam().ids)
        EjecutaBD(*b, QStringLiteral("INSERT INTO ADJUNTOS_ANT_DESP (ID_ADJUNTOS_ANT_DESP) VALUES (%1)").arg(id));
    EjecutaBD(*b, QStringLiteral("UPDATE SIS_TABLA_FOLIOS SET ACTUAL_TABLA_FOLIOS = %1 WHERE ID_SIS_TABLA_FOLIOS = 2")
                    .arg(GetParam().fila2));
    ASSERT_FALSE(Corre(*b, 6).bolDetiene) << Unidos(sink.Contenidos()).toStdString();
    EXPECT_EQ(Numero(*b, QStringLiteral("SELECT ACTUAL_TABLA_FOLIOS FROM SIS_TABLA_FOLIOS WHERE ID_SIS_TABLA_FOLIOS = 2")),
              GetParam().esperado);
}

// Sube has its highest id in the middle, so taking the last row would give 64 and not 120. NoBaja
// keeps 130 over 120, TablaVacia keeps 100 when there is no maximum, and 5000000000 lies beyond 32
// bits.
INSTANTIATE_TEST_SUITE_P(Casos, Adjuntos,
                         ::testing::Values(TCasoAdjuntos{"Sube", {7, 120, 64}, 100, 120},
                                           TCasoAdjuntos{"NoBaja", {7, 120}, 130, 130},
                                           TCasoAdjuntos{"TablaVacia", {}, 100, 100},
                                           TCasoAdjuntos{"SesentaYCuatroBits", {5000000000LL}, 100, 5000000000LL}),
                         [](const auto &i) { return std::string(i.param.nombre); });

// Pack 7 replaces a negative procedure id in the history with the procedure of the linked plan
// activity. It does so just where the link leads to an activity that has a procedure.
TEST(Casos, Pack7ProcedimientosDeLaHistoria)
{
    auto b = Nivel(6);
    TSinkMensajes sink;
    // Activity 1 has procedure 12 and activity 2 has none. History row 10 therefore goes from -3
    // to 12. Row 11 links to a missing activity, row 12 has no link and row 13 meets the null
    // procedure, so they keep their values. Row 14 is positive and keeps 7 although activity 1
    // offers 12.
    EjecutaBD(*b, QStringLiteral("INSERT INTO EQU_ACTIV (ID_EQU_ACTIV, ID_PROCED) VALUES (1, 12)"));
    EjecutaBD(*b, QStringLiteral("INSERT INTO EQU_ACTIV (ID_EQU_ACTIV, ID_PROCED) VALUES (2, NULL)"));
    // history id, plan activity, procedure before, after
    const QList<QVariantList> filas = {{10, 1, -3, 12}, {11, 99, -4, -4}, {12, QVariant(), -5, -5},
                                       {13, 2, -6, -6},  {14, 1, 7, 7}};
    // The null link is written as the word NULL, because its text form is empty and would leave a
    // hole in the value list.
    for (const QVariantList &f : filas)
        EjecutaBD(*b, QStringLiteral("INSERT INTO EQU_ACTIV_H (ID_EQU_ACTIV_H, ID_EQU_PLAN_ACT, ID_PROCED) VALUES (%1, %2, %3)")
                        .arg(f[0].toString(), f[1].isNull() ? QStringLiteral("NULL") : f[1].toString(), f[2].toString()));
    ASSERT_FALSE(Corre(*b, 7).bolDetiene) << Unidos(sink.Contenidos()).toStdString();
    for (const QVariantList &f : filas)
        EXPECT_EQ(Numero(*b, QStringLiteral("SELECT ID_PROCED FROM EQU_ACTIV_H WHERE ID_EQU_ACTIV_H = %1").arg(f[0].toInt())),
                  f[3].toLongLong())
            << f[0].toInt();
    EXPECT_EQ(Folio(*b, 90), 8);
}

// Pack 4 has to add what is absent, leave alone what exists, and not shrink a column that a
// customer database already has wider than the pack asks for.
TEST(Casos, Pack4HaceLoQueFaltaYNoEstrecha)
{
    // Level 4 with only LECTURAS_EXTERNAS of pack 4's objects and a wider password.
    auto b = Nivel(4);
    TSinkMensajes sink;
    EjecutaBD(*b, QStringLiteral("DROP TABLE LECT_RELACION_EXT"));
    EjecutaBD(*b, QStringLiteral("ALTER TABLE LECTURA DROP TIPO_ORIGEN"));
    // The pack sets this column to 60 characters, so 80 is the case where running its statement
    // would narrow it. The two engines need different syntax for the same change.
    EjecutaBD(*b, MOTOR == INT_PRV_BD_FIREBI
                    ? QStringLiteral("ALTER TABLE CONEXIONES_EXTERNAS ALTER COLUMN CONTRASENIA_CONEXIONES TYPE VARCHAR(80)")
                    : QStringLiteral("ALTER TABLE CONEXIONES_EXTERNAS MODIFY CONTRASENIA_CONEXIONES VARCHAR(80) NULL"));
    EjecutaBD(*b, QStringLiteral("DELETE FROM SP_QZ WHERE ID_SP_QZ = 4"));
    // 3 is the value after pack 3. Together with the deleted row it makes pack 4 count as not yet
    // applied.
    EjecutaBD(*b, QStringLiteral("UPDATE SIS_TABLA_FOLIOS SET ACTUAL_TABLA_FOLIOS = 3 WHERE ID_SIS_TABLA_FOLIOS = 90"));
    const TCorrida c = Corre(*b, 4);
    ASSERT_FALSE(c.bolDetiene) << Unidos(sink.Contenidos()).toStdString();
    const QString escrituras = Unidos(Escrituras(c.Traza));
    // No write may mention the column at all: a change to 60 could cut stored passwords or fail on
    // them. The schema check below confirms that 80 is still there.
    EXPECT_FALSE(escrituras.contains(QLatin1String("CONTRASENIA_CONEXIONES"))) << escrituras.toStdString();
    EXPECT_FALSE(escrituras.contains(QLatin1String("create table LECTURAS_EXTERNAS"))) << escrituras.toStdString();
    const TEsquemaBD e = LeeEsquema(b->Db(), MOTOR);
    EXPECT_EQ(e[QStringLiteral("CONEXIONES_EXTERNAS")].columnas[QStringLiteral("CONTRASENIA_CONEXIONES")].tipo,
              QStringLiteral("text(80)"));
    EXPECT_TRUE(e.contains(QStringLiteral("LECT_RELACION_EXT")));
    EXPECT_TRUE(e[QStringLiteral("LECTURA")].columnas.contains(QStringLiteral("TIPO_ORIGEN")));
    EXPECT_EQ(Folio(*b, 90), 5);
}

// ---- A run cut short goes on at the next login ----

struct TCasoCorte
{
    // A name and a regular expression. The first statement that matches it fails once.
    const char *nombre;
    const char *patron; // the statement that fails
};
void PrintTo(const TCasoCorte &c, std::ostream *os) { *os << c.nombre; }

class Corte : public ::testing::TestWithParam<TCasoCorte>
{
};

// The first run is cut at the chosen statement, and the second one, without a planted failure,
// must reach the same schema, rows and counters as an undisturbed climb.
TEST_P(Corte, LaSiguienteCorridaLlegaAlNivel7)
{
    Esquema7();
    auto b = Nivel(0);
    TSinkMensajes sink;
    const QString patron = QString::fromLatin1(GetParam().patron);
    // The failure belongs to the module of this run. Corre builds a new one for the second run, so
    // nothing has to be switched off.
    const TCorrida c1 =
        Corre(*b, 7, [&](TfrmModDatos &m) { m.FallaEnesima(patron, 1, QStringLiteral("corte inyectado")); });
    EXPECT_TRUE(c1.bolDetiene);
    ASSERT_EQ(sink.Mensajes().size(), 1);
    // Emptied so that text printed for a failure of the second run comes from that run and not
    // from the injected one.
    sink.Limpia();
    const TCorrida c2 = Corre(*b, 7);
    EXPECT_FALSE(c2.bolDetiene) << Unidos(sink.Contenidos()).toStdString();
    EXPECT_EQ(DiferenciasCon7(*b), QStringList());
    RevisaPaquetes(*b);
    EXPECT_EQ(Folio(*b, 90), 8);
    // Exact counts catch doubled rows: a pack 3 repeated over charts left from the first run would
    // give more than twelve, and likewise for the three options of pack 6.
    EXPECT_EQ(Numero(*b, QStringLiteral("SELECT COUNT(*) FROM GRAFICAS_PERS WHERE ES_SISTEMA = 1")), 12);
    EXPECT_EQ(Numero(*b, QStringLiteral("SELECT COUNT(*) FROM OPCION WHERE OPC_GRUPO = 'PACK_0006'")), 3);
}

// On MariaDB every schema statement commits by itself: each case fails right after one
// did. On Firebird the same failures fall inside the pack's transaction.
INSTANTIATE_TEST_SUITE_P(
    Paquetes, Corte,
    ::testing::Values(TCasoCorte{"P1Columna", "^alter table SP_QZ add ID_SP_QZ"},
                      // Firebird has no fill and no not-null step: it drops the default of 0.
                      TCasoCorte{"P1Relleno",
                                 "^(UPDATE SP_QZ SET ID_SP_QZ = 0 WHERE|alter table SP_QZ alter ID_SP_QZ drop default)"},
                      TCasoCorte{"P1NoNulo",
                                 "^alter table SP_QZ (modify ID_SP_QZ .* not null|alter ID_SP_QZ drop default)"},
                      TCasoCorte{"P1Llave", "^alter table SP_QZ add (constraint|primary)"},
                      TCasoCorte{"P1Filas", "^INSERT INTO SP_QZ.*PACK_0001"},
                      TCasoCorte{"P2Folio", "^INSERT INTO SIS_TABLA_FOLIOS.*GRAFICAS_PERS"},
                      TCasoCorte{"P3Graficas", "^INSERT INTO GRAFICAS_PERS"},
                      TCasoCorte{"P3Contador", "ACTUAL_TABLA_FOLIOS = 12 WHERE ID_SIS_TABLA_FOLIOS = 91"},
                      TCasoCorte{"P4SegundaTabla", "^create table LECTURAS_EXTERNAS"},
                      TCasoCorte{"P4Ancho", "CONTRASENIA_CONEXIONES"},
                      TCasoCorte{"P5SegundaTabla", "^create table LIGA_FUENTE_EXT"},
                      TCasoCorte{"P5Folio", "^INSERT INTO SIS_TABLA_FOLIOS.*FUENTES_EXTERNAS"},
                      TCasoCorte{"P6Opciones", "^INSERT INTO OPCION"},
                      TCasoCorte{"P7Contador", "ACTUAL_TABLA_FOLIOS = 8 WHERE ID_SIS_TABLA_FOLIOS = 90"}),
    [](const auto &i) { return std::string(i.param.nombre); });

#ifndef QZ_QZ1A7_MOTOR_maria

// ---- Statement texts of the engines that only run as recordings ----

class Textos : public ::testing::TestWithParam<TTextosMotor>
{
};

// Runs packs 1 to 7 without a database server. Scripted answers stand for the database, and the
// recorded statements are compared with the exact texts for SQL Server and Oracle.
TEST_P(Textos, FormasDeLasPartes)
{
    TSinkMensajes sink;
    TModPrueba m(AccesoGrabado(GetParam().motor));
    m.frmModDatosTemp->ActivaGrabacion();
    // The tables of the packs are not there, SP_QZ has its older key.
    m.frmModDatosTemp->GuionError(QStringLiteral("^SELECT \\* FROM \\w+ WHERE 0 <> 0$"), QStringLiteral("no existe"));
    // Reports a primary key on CLAVE_SP_QZ alone, so the packs drop it and build the key of two
    // columns. The pattern accepts both ways of asking, since Oracle's catalog marks a primary key
    // with P.
    m.frmModDatosTemp->GuionFilas(QStringLiteral("CONSTRAINT_TYPE = '(PRIMARY KEY|P)' ORDER BY"),
                                  {QStringLiteral("COLUMN_NAME")}, {{QStringLiteral("CLAVE_SP_QZ")}});
    EXPECT_FALSE(m.ActualizaHasta(fQZ, 7)) << Unidos(sink.Contenidos()).toStdString();
    const QStringList t = m.frmModDatosTemp->TextosGrabados();
    // The list is searched for whole entries, so spacing and a closing semicolon count. The order
    // of the statements is not checked here.
    for (const QString &s : GetParam().esperadas)
        EXPECT_TRUE(t.contains(s)) << s.toStdString();
    // Oracle rejects a single statement sent with a closing semicolon, while several SQL Server
    // texts do have one. The whole recording is searched, not just the expected entries.
    if (GetParam().motor == INT_PRV_BD_ORACLE)
        for (const QString &s : t)
            EXPECT_FALSE(s.trimmed().endsWith(QLatin1Char(';'))) << s.toStdString();
    // The three filtered charts carry their filter as a blob.
    int intFiltros = 0;
    // The filter is bound as a value and not written into the text. The counter doubles as index
    // into FiltrosSP3, so the charts also have to come in that order.
    for (const TSentenciaGrabada &s : m.frmModDatosTemp->SentenciasGrabadas())
        if (s.ustSQL.contains(QLatin1String(":filtro"))) {
            ASSERT_EQ(s.Valores.size(), 1);
            EXPECT_TRUE(s.Valores.at(0).toByteArray() == FiltrosSP3().at(intFiltros));
            ++intFiltros;
        }
    // Without this the loop would also pass when no statement has the placeholder.
    EXPECT_EQ(intFiltros, 3);
}

// The lists show the same steps in two dialects. A new column ends in "numeric(9) null;" on SQL
// Server and in plain "NUMBER(9)" on Oracle, and a date goes through CONVERT on one and TO_Date on
// the other.
INSTANTIATE_TEST_SUITE_P(
    Motores, Textos,
    ::testing::Values(
        TTextosMotor{INT_PRV_BD_SQLSRV,
                    {QStringLiteral("alter table SP_QZ add ID_SP_QZ numeric(9) null;"),
                     QStringLiteral("alter table SP_QZ DROP CONSTRAINT PK_SP_QZ"),
                     QStringLiteral("alter table SP_QZ add constraint PK_SP_QZ primary key nonclustered (CLAVE_SP_QZ, "
                                    "ID_SP_QZ)"),
                     QStringLiteral("create table FLUJO_RECURSOS (ID_RECURSO numeric(18) not null, ID_EQUIPO_H "
                                    "numeric(18) not null, ID_EQU_ACTIV_H numeric(9) not null, FC_CONSUMO datetime not "
                                    "null, RECU_CANT numeric(18,2) null, COSTO_SAL_PROM numeric(18,4) null, constraint "
                                    "PK_FLUJO_RECURSOS primary key nonclustered (ID_RECURSO, ID_EQUIPO_H, ID_EQU_ACTIV_H, "
                                    "FC_CONSUMO))"),
                     QStringLiteral("alter table LECTURA add TIPO_ORIGEN numeric(1) null;"),
                     QStringLiteral("ALTER TABLE CONEXIONES_EXTERNAS ALTER COLUMN CONTRASENIA_CONEXIONES NVARCHAR(60) NULL"),
                     QStringLiteral("INSERT INTO SP_QZ(ID_SP_QZ, CLAVE_SP_QZ, FC_SP_QZ, LINK_SP_QZ)VALUES (1, "
                                    "'PACK_0001', CONVERT(DATETIME,'2018-11-30',102), 'QZ preparado para el flujo de "
                                    "recursos y el control de actualizaciones obligatorias')"),
                     QStringLiteral("INSERT INTO SIS_TABLA_FOLIOS (ID_SIS_TABLA_FOLIOS, INICIAL_TABLA_FOLIOS, "
                                    "MINIMO_TABLA_FOLIOS, MAXIMO_TABLA_FOLIOS, ACTUAL_TABLA_FOLIOS, "
                                    "NOMBRE_TAB_SIS_TABLA_FOLIOS, CAMPO_ID_SIS_TABLA_FOLIOS, CAMPO_DESC_SIS_TABLA_FOLIOS) "
                                    "VALUES (92, 1, 1, 999999999, 0, 'FUENTES_EXTERNAS', 'ID_FUENTES_EXTERNAS', "
                                    "'DESC_CONEXIONES_EXTERNAS')"),
                     QStringLiteral("INSERT INTO OPCION (OPC_GRUPO, OPC_LLAVE, ID_SIS_IDIOMA, OPC_VALOR) VALUES "
                                    "('PACK_0006', 'PACK_0006', 3, '16')"),
                     QStringLiteral("UPDATE SIS_TABLA_FOLIOS SET ACTUAL_TABLA_FOLIOS = 8 WHERE ID_SIS_TABLA_FOLIOS = 90")}},
        TTextosMotor{INT_PRV_BD_ORACLE,
                    {QStringLiteral("alter table SP_QZ add ID_SP_QZ NUMBER(9)"),
                     QStringLiteral("alter table SP_QZ DROP CONSTRAINT PK_SP_QZ"),
                     QStringLiteral("alter table SP_QZ add constraint PK_SP_QZ primary key (CLAVE_SP_QZ, ID_SP_QZ)"),
                     QStringLiteral("alter table LECTURA add TIPO_ORIGEN NUMBER(1)"),
                     QStringLiteral("create table FUENTES_EXTERNAS (ID_FUENTES_EXTERNAS NUMBER(9) not null, "
                                    "DESC_FUENTES_EXTERNAS NVARCHAR2(255), PROVEEDOR_BD_CONEXIONES NUMBER(4), "
                                    "SERVIDOR_BD_CONEXIONES NVARCHAR2(255), NOMBRE_BD_CONEXIONES NVARCHAR2(255), "
                                    "USUARIO_CONEXIONES NVARCHAR2(20), CONTRASENIA_CONEXIONES NVARCHAR2(60), "
                                    "ES_DISPONIBLE NUMBER(1), constraint PK_FUENTES_EXTERNAS primary key "
                                    "(ID_FUENTES_EXTERNAS))"),
                     QStringLiteral("ALTER TABLE CONEXIONES_EXTERNAS MODIFY CONTRASENIA_CONEXIONES NVARCHAR2(60)"),
                     QStringLiteral("INSERT INTO SP_QZ(ID_SP_QZ, CLAVE_SP_QZ, FC_SP_QZ, LINK_SP_QZ)VALUES (5, "
                                    "'PACK_0005', TO_Date('2019-11-20', 'yyyy-mm-dd'), 'Actualización para el manejo de "
                                    "fuentes externas para buscar lecturas y mediciones')")}}),
    [](const auto &i) { return std::to_string(i.param.motor); });

// The map has to throw both for an engine it has no texts for and for a type name it does not
// know. Returning the input unchanged would send a wrong type to the database.
TEST(Textos, MotorSinTextos)
{
    EXPECT_NE(MensajeExcepcion([] { TipoDialecto(INT_PRV_BD_ACCESS, QStringLiteral("numeric(9)")); }),
              QStringLiteral("<sin excepción>"));
    EXPECT_NE(MensajeExcepcion([] { TipoDialecto(INT_PRV_BD_FIREBI, QStringLiteral("money")); }),
              QStringLiteral("<sin excepción>"));
}

// The type map of the packs against the structure renderer, on every column type of the
// schema files (the renderer's own output, written by the build).
TEST(MapaTipos, IgualAlDelRenderizador)
{
    // The path comes from the build. A file that cannot be opened fails the test, so missing
    // renderer output does not pass as agreement.
    QFile f(QStringLiteral(QZ_TIPOS_RENDERIZADOR));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly | QIODevice::Text)) << QZ_TIPOS_RENDERIZADOR;
    // The renderer has one mysql dialect, and its lines are checked against three engine numbers,
    // which therefore must share their types.
    const QMap<QString, QList<int>> motores = {{QStringLiteral("sqlserver"), {INT_PRV_BD_SQLSRV}},
                                               {QStringLiteral("oracle"), {INT_PRV_BD_ORACLE}},
                                               {QStringLiteral("firebird"), {INT_PRV_BD_FIREBI}},
                                               {QStringLiteral("mysql"),
                                                {INT_PRV_BD_MARIA, INT_PRV_BD_MYSQL, INT_PRV_QZ_CLOUD}}};
    int intLineas = 0;
    QSet<QString> clases;
    while (!f.atEnd()) {
        // Three fields separated by tabs: the neutral type, the engine name and the expected
        // engine type. Trimming removes the line end; a blank line would give one field and fail.
        const QStringList c = QString::fromUtf8(f.readLine()).trimmed().split(QLatin1Char('\t'));
        ASSERT_EQ(c.size(), 3);
        ASSERT_TRUE(motores.contains(c[1])) << c[1].toStdString();
        for (int motor : motores[c[1]])
            EXPECT_EQ(TipoDialecto(motor, c[0]), c[2]) << c[0].toStdString() << " " << motor;
        // Keeps the name before the parenthesis, so numeric(9) and numeric(18,2) both count as
        // numeric.
        clases.insert(c[0].section(QLatin1Char('('), 0, 0));
        ++intLineas;
    }
    // The set has to match exactly. A new kind of type in the schema files fails here until it is
    // added, and so does one that no longer appears.
    EXPECT_EQ(clases, QSet<QString>({QStringLiteral("numeric"), QStringLiteral("text"), QStringLiteral("datetime"),
                                     QStringLiteral("blob")}));
    EXPECT_GT(intLineas, 0);
}

#endif
