// Inventory and tools packs 1 to 8 on level databases (embedded Firebird, MariaDB), and their
// texts for SQL Server and Oracle.
#include <gtest/gtest.h>
#include "PruebaPaquetes.h"
#include "QZEsquemaPrueba.h"
#include "modDatosTipos.h"

namespace {

// ---- Level 0 to level 8 ----

struct TCasoNivel
{
    // Picks the set of packs that is run and the kind of database built for it; the suite runs it
    // with fKEB and fDWO.
    TTipoPadre familia;
    int motor;
};
// GoogleTest finds this by argument-dependent lookup and uses it to show the parameter of a failed
// case. Without it the struct would be shown as raw bytes. The family goes out as its number,
// followed by the engine name.
void PrintTo(const TCasoNivel &c, std::ostream *os) { *os << int(c.familia) << NombreMotor(c.motor); }

// Carries only the parameter; each test body builds its own databases, so no state passes from one
// case to the next.
class Niveles : public ::testing::TestWithParam<TCasoNivel>
{
};

// Upgrades a level 0 database with the packs and compares it with a second one built directly at
// level 8. The two must agree in schema, in recorded keys and in currency rows, so a change to a
// pack also needs its counterpart in what CreaBaseNivel builds for level 8.
TEST_P(Niveles, DelCeroAlOcho)
{
    const TCasoNivel &k = GetParam();
    auto base = CreaBaseNivel(k.familia, k.motor, 0);
    auto ocho = CreaBaseNivel(k.familia, k.motor, 8);
    const TCorridaPaquetes c = CorrePaquetes(*base, k.familia, 8);
    // Both checks matter: the run must not have been stopped, and it must not have left a message
    // either. The first message is printed on failure to show which statement went wrong.
    EXPECT_FALSE(c.bolDetiene);
    EXPECT_TRUE(c.Mensajes.isEmpty()) << PrimerMensaje(c.Mensajes).toStdString();
    // Comparing with an empty list rather than checking a flag makes a failure print the very
    // differences that were found. Differences that DiferenciasNoPermitidas lets through do not
    // count.
    EXPECT_EQ(
        DiferenciasNoPermitidas(ComparaEsquemas(LeeEsquema(base->Db(), k.motor), LeeEsquema(ocho->Db(), k.motor))),
        QStringList());
    EXPECT_EQ(ClavesKEB(*base), ClavesHasta(8));
    // The keys alone would not show what was stored beside them, so this also requires exactly
    // eight rows with the expected date.
    EXPECT_EQ(ValorBD(*base, QStringLiteral("SELECT COUNT(*) FROM SP_KEB WHERE FECHA_SP_KEB = '2026-03-04'")).toInt(),
              8);
    // Pack 1 changes rows of this table, which a schema comparison cannot see. The rows are
    // matched by currency id between the upgraded and the reference database.
    EXPECT_EQ(ComparaFilas(base->Db(), ocho->Db(), QStringLiteral("CAT_DIVISAS"), {QStringLiteral("ID_CAT_DIVISAS")}),
              QStringList());

    // Recorded packs run nothing.
    const TCorridaPaquetes otra = CorrePaquetes(*base, k.familia, 8);
    // The second run goes over the same database, where all eight keys are now present. It must
    // finish normally and its trace must hold no write at all, not even a repeated key.
    EXPECT_FALSE(otra.bolDetiene);
    EXPECT_EQ(Escrituras(otra.Traza), QStringList());
}

// Crosses both families with the two engines that run for real here, giving four cases.
INSTANTIATE_TEST_SUITE_P(Casos, Niveles,
                         ::testing::Values(TCasoNivel{fKEB, INT_PRV_BD_FIREBI}, TCasoNivel{fKEB, INT_PRV_BD_MARIA},
                                           TCasoNivel{fDWO, INT_PRV_BD_FIREBI}, TCasoNivel{fDWO, INT_PRV_BD_MARIA}),
                         [](const auto &i) {
                             // These become part of the test names, which must be unique and may
                             // hold only letters, digits and underscores. Any family other than
                             // fKEB is labelled Herramientas, so a third family would collide with
                             // fDWO on the same engine.
                             return std::string(i.param.familia == fKEB ? "Inventario" : "Herramientas")
                                    + NombreMotor(i.param.motor);
                         });

// ---- Pack 1 ----

struct TCasoDivisas
{
    const char *nombre;
    // The counter is expected to be the number of rows, so 20 modules give 60 and 4 modules give
    // 12.
    int modulos;     // rows of SIS_PROGRAMA_MODULOS: modulos modules in 3 languages
    bool bolDivisa1; // currency 1 is there
};
void PrintTo(const TCasoDivisas &c, std::ostream *os) { *os << c.nombre; }

class Paquete1 : public ::testing::TestWithParam<TCasoDivisas>
{
};

// Prepares data that pack 1 must correct: a module table of known size and currencies that are all
// marked as default. Afterwards it checks both counters and which currency kept the mark.
TEST_P(Paquete1, ContadoresYDivisaLocal)
{
    const TCasoDivisas &k = GetParam();
    auto b = CreaBaseNivel(fKEB, INT_PRV_BD_FIREBI, 0);
    // Rows that came with the new database would spoil the expected count, so the table is emptied
    // before it is filled.
    EjecutaBD(*b, QStringLiteral("DELETE FROM SIS_PROGRAMA_MODULOS"));
    // Ids go up in steps of 5 so that the row count differs from the other likely results. With 20
    // modules the highest id is 100 and there are 20 distinct ids, but 60 rows; a pack that took
    // the maximum or the distinct count would fail.
    for (int m = 1; m <= k.modulos; ++m)
        for (int i = 1; i <= 3; ++i)
            EjecutaBD(*b, QStringLiteral("INSERT INTO SIS_PROGRAMA_MODULOS (ID_SIS_PROGRAMA_MODULOS, ID_SIS_IDIOMAS, "
                                         "DESC_SIS_PROGRAMA_MODULOS) VALUES (%1, %2, 'm')")
                              .arg(m * 5)
                              .arg(i));
    // Two more currencies make sure that there are rows besides currency 1 whose mark has to be
    // cleared.
    for (int d = 2; d <= 3; ++d)
        EjecutaBD(*b, QStringLiteral("INSERT INTO CAT_DIVISAS (ID_CAT_DIVISAS, DESC_CAT_DIVISAS, ABREVIATURA_CAT_DIVISAS, "
                                     "TIPO_CAMBIO_CAT_DIVISAS) VALUES (%1, 'otra', 'OT', 1)")
                          .arg(d));
    // Every currency starts as default, so each 0 found later was written by the pack and was not
    // there from the start.
    EjecutaBD(*b, QStringLiteral("UPDATE CAT_DIVISAS SET ES_PREDETERMINA = 1"));
    // Must come after the marking and before the count below, so that the count covers just the
    // rows the pack will meet.
    if (!k.bolDivisa1)
        EjecutaBD(*b, QStringLiteral("DELETE FROM CAT_DIVISAS WHERE ID_CAT_DIVISAS = 1"));
    // Counted instead of written as a constant, because the expectations then hold whatever
    // currencies the level 0 database brings along.
    const int divisas = ValorBD(*b, QStringLiteral("SELECT COUNT(*) FROM CAT_DIVISAS")).toInt();
    // With a single row the check that the others lose their mark would prove nothing. Currencies
    // 2 and 3 remain even when currency 1 is deleted, so at least two are expected.
    ASSERT_GT(divisas, 1);

    const TCorridaPaquetes c = CorrePaquetes(*b, fKEB, 1);
    EXPECT_FALSE(c.bolDetiene);
    EXPECT_TRUE(c.Mensajes.isEmpty()) << PrimerMensaje(c.Mensajes).toStdString();
    // Counter 44 follows the rows of SIS_PROGRAMA_MODULOS: 60 in the first case, 12 in the second.
    EXPECT_EQ(
        ValorBD(*b, QStringLiteral("SELECT ACTUAL_TABLA_FOLIOS FROM SIS_TABLA_FOLIOS WHERE ID_SIS_TABLA_FOLIOS = 44"))
            .toInt(),
        k.modulos * 3);
    // Counter 12 gets a fixed value, the same in both cases and independent of the module rows.
    EXPECT_EQ(
        ValorBD(*b, QStringLiteral("SELECT ACTUAL_TABLA_FOLIOS FROM SIS_TABLA_FOLIOS WHERE ID_SIS_TABLA_FOLIOS = 12"))
            .toInt(),
        56);
    // The default goes to id 1 and to no substitute: when currency 1 is missing, no currency is
    // left as default.
    EXPECT_EQ(ValorBD(*b, QStringLiteral("SELECT COUNT(*) FROM CAT_DIVISAS WHERE ES_PREDETERMINA = 1")).toInt(),
              k.bolDivisa1 ? 1 : 0);
    // Counting zeros as well as ones also catches a NULL mark, which would be in neither count.
    // With currency 1 present all rows but one must be 0; without it, all of them.
    EXPECT_EQ(ValorBD(*b, QStringLiteral("SELECT COUNT(*) FROM CAT_DIVISAS WHERE ES_PREDETERMINA = 0")).toInt(),
              k.bolDivisa1 ? divisas - 1 : divisas);
    // Without currency 1 there is no default row to read a description from.
    if (k.bolDivisa1) {
        EXPECT_EQ(ValorBD(*b, QStringLiteral("SELECT DESC_CAT_DIVISAS FROM CAT_DIVISAS WHERE ES_PREDETERMINA = 1"))
                      .toString(),
                  QStringLiteral("(local)"));
    }
    EXPECT_EQ(ClavesKEB(*b), ClavesHasta(1));
}

// The first case gives the same 60 that the scripted engines further down answer for the module
// count.
INSTANTIATE_TEST_SUITE_P(Casos, Paquete1,
                         ::testing::Values(TCasoDivisas{"SesentaFilas", 20, true},
                                           TCasoDivisas{"SinDivisa1", 4, false}),
                         [](const auto &i) { return std::string(i.param.nombre); });

// ---- Packs 2, 3 and 5 with their objects already in place ----

TEST(Paquete2, TablaDeSeleccionYaExiste)
{
    // Level 1 is the state just before pack 2. The table that the pack would create is made by
    // hand, with the same columns and primary key, so the pack has to notice it and carry on.
    auto b = CreaBaseNivel(fKEB, INT_PRV_BD_FIREBI, 1);
    EjecutaBD(*b, QStringLiteral("CREATE TABLE LST_SELEC (ID_LST_SELEC NUMERIC(9) NOT NULL, ITM_LST_SELEC NUMERIC(18) "
                                 "NOT NULL, CONSTRAINT PK_LST_SELEC PRIMARY KEY (ID_LST_SELEC, ITM_LST_SELEC))"));
    const TCorridaPaquetes c = CorrePaquetes(*b, fKEB, 2);
    EXPECT_FALSE(c.bolDetiene);
    EXPECT_TRUE(c.Mensajes.isEmpty()) << PrimerMensaje(c.Mensajes).toStdString();
    // An attempt to create the table again would fail on the engine, so the pack must leave the
    // statement out altogether, while its key is still recorded as done.
    EXPECT_FALSE(Contiene(Escrituras(c.Traza), QStringLiteral("CREATE TABLE LST_SELEC")));
    EXPECT_EQ(ClavesKEB(*b), ClavesHasta(2));
}

// The parameter is the engine alone, since pack 3 is tested here for one family.
class Paquete3 : public ::testing::TestWithParam<int>
{
};

// Pack 3 drops the selection table and creates it anew. The row inserted beforehand is what tells
// a new table from one that was left alone.
TEST_P(Paquete3, TablaConFilasQuedaVacia)
{
    auto b = CreaBaseNivel(fKEB, GetParam(), 2);
    EjecutaBD(*b, QStringLiteral("INSERT INTO LST_SELEC (ID_LST_SELEC, ITM_LST_SELEC) VALUES (1, 10)"));
    const TCorridaPaquetes c = CorrePaquetes(*b, fKEB, 3);
    EXPECT_FALSE(c.bolDetiene);
    EXPECT_TRUE(c.Mensajes.isEmpty()) << PrimerMensaje(c.Mensajes).toStdString();
    // This is QStringList::contains, which compares whole entries, so the statement must have been
    // sent in exactly this form.
    EXPECT_TRUE(Escrituras(c.Traza).contains(QStringLiteral("DROP TABLE LST_SELEC")));
    EXPECT_EQ(ValorBD(*b, QStringLiteral("SELECT COUNT(*) FROM LST_SELEC")).toInt(), 0);
    EXPECT_EQ(ClavesKEB(*b), ClavesHasta(3));
}

// The prefix makes the suite name Motores/Paquete3, which keeps these cases apart from the plain
// Paquete3 test that follows.
INSTANTIATE_TEST_SUITE_P(Motores, Paquete3, ::testing::Values(INT_PRV_BD_FIREBI, INT_PRV_BD_MARIA),
                         [](const auto &i) { return NombreMotor(i.param); });

// Without its own connection the probe says absent: the table stays and its create fails.
TEST(Paquete3, SinSegundaConexionLaTablaCuentaComoAusente)
{
    auto b = CreaBaseNivel(fKEB, INT_PRV_BD_FIREBI, 2);
    // The hook is static and prepares the separate connection that pack 3 opens for its probe.
    // Here the connect statement itself is scripted to fail, while the main connection keeps
    // working on the real database.
    TdmModActualizaAplicacion::AsignaPreparaConexionAparte([](TfrmModDatos &m) {
        m.ActivaGrabacion();
        m.GuionError(QStringLiteral("^CONNECT"), QStringLiteral("sin conexión"));
    });
    const TCorridaPaquetes c = CorrePaquetes(*b, fKEB, 3);
    // Cleared right after the run and before the checks, because a failed ASSERT leaves the test
    // at once and the hook would then still affect later tests.
    TdmModActualizaAplicacion::AsignaPreparaConexionAparte({});
    EXPECT_TRUE(c.bolDetiene);
    // An ASSERT, since reading entry 0 of an empty list would end the whole test program.
    ASSERT_EQ(c.Mensajes.size(), 1);
    EXPECT_EQ(c.Mensajes.at(0).Tipo, itError);
    // Taken together these show the path: the table counts as absent, so no drop is sent, and the
    // create is then refused because the table is really there. The trace also holds statements
    // that failed.
    EXPECT_FALSE(Contiene(Escrituras(c.Traza), QStringLiteral("DROP TABLE")));
    EXPECT_TRUE(Contiene(Escrituras(c.Traza), QStringLiteral("CREATE TABLE LST_SELEC")));
    // A pack that fails leaves no key, so the database stays at level 2 and the next run starts
    // again with pack 3.
    EXPECT_EQ(ClavesKEB(*b), ClavesHasta(2));
}

TEST(Paquete5, UnaFechaYaExiste)
{
    // Pack 5 adds two date columns. With the second one already there, it must decide for each
    // column separately and not take one as proof of both.
    auto b = CreaBaseNivel(fKEB, INT_PRV_BD_FIREBI, 4);
    EjecutaBD(*b,
              QStringLiteral("ALTER TABLE HIST_MOVIMIENTOS_INVENTARIO ADD FECFIN_MOVIMIENTOS_INVENTARIO TIMESTAMP"));
    const TCorridaPaquetes c = CorrePaquetes(*b, fKEB, 5);
    EXPECT_FALSE(c.bolDetiene);
    EXPECT_TRUE(c.Mensajes.isEmpty()) << PrimerMensaje(c.Mensajes).toStdString();
    const QStringList e = Escrituras(c.Traza);
    // The missing column is still added, whereas the search below for ADD FECFIN must find
    // nothing, since a duplicate column would be an error.
    EXPECT_TRUE(e.contains(QStringLiteral("ALTER TABLE HIST_MOVIMIENTOS_INVENTARIO ADD FECINI_MOVIMIENTOS_INVENTARIO "
                                          "TIMESTAMP")));
    EXPECT_FALSE(Contiene(e, QStringLiteral("ADD FECFIN")));
    EXPECT_EQ(ClavesKEB(*b), ClavesHasta(5));
}

// ---- Pack 7 ----

TEST(Paquete7, SoloLasEntradasDeMovimientosCancelados)
{
    // A movement is identified by its id together with its warehouse. Each text holds movement,
    // warehouse and cancelled mark, and is put whole into the VALUES list.
    auto b = CreaBaseNivel(fKEB, INT_PRV_BD_FIREBI, 6);
    // Movement 1 cancelled, 2 not, both in warehouse 3; 4 cancelled in another warehouse.
    for (const char *m : {"1, 3, 1", "2, 3, 0", "4, 9, 1"})
        EjecutaBD(*b, QStringLiteral("INSERT INTO MOVIMIENTOS_INVENTARIO (ID_MOVIMIENTOS_INVENTARIO, ID_CAT_ALMACENES, "
                                     "ESCANC_MOVIMIENTOS_INVENTARIO) VALUES (%1)")
                          .arg(QLatin1String(m)));
    // Detail line, movement and warehouse: one line for each of the three movements, which the
    // entries below refer to.
    for (const char *d : {"11, 1, 3", "21, 2, 3", "41, 4, 9"})
        EjecutaBD(*b, QStringLiteral("INSERT INTO DETALLE_MOVTOS_INVENT (ID_DETALLE_MOVTOS_INVENT, "
                                     "ID_MOVIMIENTOS_INVENTARIO, ID_CAT_ALMACENES, ID_CAT_RPTOS_DWOR, TIPO_CATALOGO) "
                                     "VALUES (%1, 7, 'R')")
                          .arg(QLatin1String(d)));
    // Entry 103 points at movement 1 in warehouse 9, which is not cancelled there.
    for (const char *e : {"101, 11, 1, 3, 5, 6, 7", "102, 21, 2, 3, 5, 6, 7", "103, 11, 1, 9, 5, 6, 7",
                          "104, 21, 2, 3, NULL, NULL, NULL", "105, 41, 4, 9, 5, NULL, 7"})
        EjecutaBD(*b, QStringLiteral("INSERT INTO DETALLE_MOVTOS_ENTRADA (ID_DETALLE_MOVTOS_ENTRADA, "
                                     "ID_DETALLE_MOVTOS_INVENT, ID_MOVIMIENTOS_INVENTARIO, ID_CAT_ALMACENES, "
                                     "EXIST_PEPS_DET_MOVTO_ENTRADA, EXIST_PROM_DET_MOVTO_ENTRADA, "
                                     "EXIST_UEPS_DET_MOVTO_ENTRADA) VALUES (%1)")
                          .arg(QLatin1String(e)));
    // The pack must zero the three stock columns of an entry only if its detail line, movement and
    // warehouse all lead to a cancelled movement.
    const TCorridaPaquetes c = CorrePaquetes(*b, fKEB, 7);
    EXPECT_FALSE(c.bolDetiene);
    EXPECT_TRUE(c.Mensajes.isEmpty()) << PrimerMensaje(c.Mensajes).toStdString();
    QSqlQuery q(b->Db());
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT ID_DETALLE_MOVTOS_ENTRADA, EXIST_PEPS_DET_MOVTO_ENTRADA, "
                                      "EXIST_PROM_DET_MOVTO_ENTRADA, EXIST_UEPS_DET_MOVTO_ENTRADA FROM "
                                      "DETALLE_MOVTOS_ENTRADA ORDER BY ID_DETALLE_MOVTOS_ENTRADA")));
    // Each row becomes one text with a dash for NULL, because reading a NULL as a number would
    // make it look the same as a stock of 0.
    QStringList filas;
    while (q.next())
        filas << QStringLiteral("%1 %2 %3 %4")
                     .arg(q.value(0).toString(), q.value(1).isNull() ? QStringLiteral("-") : q.value(1).toString(),
                          q.value(2).isNull() ? QStringLiteral("-") : q.value(2).toString(),
                          q.value(3).isNull() ? QStringLiteral("-") : q.value(3).toString());
    EXPECT_EQ(filas, QStringList({QStringLiteral("101 0 0 0"), QStringLiteral("102 5 6 7"), QStringLiteral("103 5 6 7"),
                                  QStringLiteral("104 - - -"), QStringLiteral("105 0 0 0")}));
}

TEST(Paquete7, SinCanceladosNadaCambia)
{
    // The only movement is active, so the update of pack 7 finds no row to change.
    auto b = CreaBaseNivel(fKEB, INT_PRV_BD_FIREBI, 6);
    EjecutaBD(*b, QStringLiteral("INSERT INTO MOVIMIENTOS_INVENTARIO (ID_MOVIMIENTOS_INVENTARIO, ID_CAT_ALMACENES, "
                                 "ESCANC_MOVIMIENTOS_INVENTARIO) VALUES (1, 3, 0)"));
    EjecutaBD(*b,
              QStringLiteral("INSERT INTO DETALLE_MOVTOS_INVENT (ID_DETALLE_MOVTOS_INVENT, ID_MOVIMIENTOS_INVENTARIO, "
                             "ID_CAT_ALMACENES, ID_CAT_RPTOS_DWOR, TIPO_CATALOGO) VALUES (11, 1, 3, 7, 'R')"));
    EjecutaBD(*b,
              QStringLiteral("INSERT INTO DETALLE_MOVTOS_ENTRADA (ID_DETALLE_MOVTOS_ENTRADA, ID_DETALLE_MOVTOS_INVENT, "
                             "ID_MOVIMIENTOS_INVENTARIO, ID_CAT_ALMACENES, EXIST_PEPS_DET_MOVTO_ENTRADA) VALUES "
                             "(101, 11, 1, 3, 5)"));
    const TCorridaPaquetes c = CorrePaquetes(*b, fKEB, 7);
    EXPECT_FALSE(c.bolDetiene);
    // The stock of 5 must survive, and the pack is nevertheless recorded: an update that touches
    // no rows counts as success.
    EXPECT_EQ(ValorBD(*b, QStringLiteral("SELECT EXIST_PEPS_DET_MOVTO_ENTRADA FROM DETALLE_MOVTOS_ENTRADA")).toInt(),
              5);
    EXPECT_EQ(ClavesKEB(*b), ClavesHasta(7));
}

// ---- Pack 8 ----

TEST(Paquete8, IndicesQueYaEstanAquiYEnOtraBase)
{
    // MariaDB is used because the test needs a second database whose catalogue entries could be
    // mistaken for those of the first.
    auto b = CreaBaseNivel(fKEB, INT_PRV_BD_MARIA, 7);
    // Two of the four indexes of pack 8 are made beforehand. The second has its name in lower
    // case, and the pack must still recognise it as IX_KDX_RPTO.
    EjecutaBD(*b, QStringLiteral("CREATE INDEX IX_KDX_ALM ON KARDEX_RPTOS_DWOR (ID_CAT_ALMACENES)"));
    EjecutaBD(*b, QStringLiteral("CREATE INDEX ix_kdx_rpto ON KARDEX_RPTOS_DWOR (ID_CAT_RPTOS_DWOR)"));
    // This other database gets a table and an index with the same names as in the upgraded one.
    // The probe must look only at its own database, or it would take IX_KDX_RPTO_ALM as present
    // and skip it.
    TMariaTemporal otra(QStringLiteral("otra"));
    {
        // The inner block ends the query object before the packs run.
        QSqlQuery q(otra.Db());
        ASSERT_TRUE(
            q.exec(QStringLiteral("CREATE TABLE KARDEX_RPTOS_DWOR (ID_CAT_ALMACENES INT, ID_CAT_RPTOS_DWOR INT, "
                                  "TIPO_CATALOGO CHAR(1))")));
        ASSERT_TRUE(q.exec(QStringLiteral("CREATE INDEX IX_KDX_RPTO_ALM ON KARDEX_RPTOS_DWOR (ID_CAT_ALMACENES)")));
    }
    const TCorridaPaquetes c = CorrePaquetes(*b, fKEB, 8);
    EXPECT_FALSE(c.bolDetiene);
    EXPECT_TRUE(c.Mensajes.isEmpty()) << PrimerMensaje(c.Mensajes).toStdString();
    const QStringList e = Escrituras(c.Traza);
    // The blank at the end of each searched text matters: without it, IX_KDX_RPTO would also match
    // the statement for IX_KDX_RPTO_ALM, which is expected to be sent.
    EXPECT_FALSE(Contiene(e, QStringLiteral("CREATE INDEX IX_KDX_ALM ")));
    EXPECT_FALSE(Contiene(e, QStringLiteral("CREATE INDEX IX_KDX_RPTO ")));
    EXPECT_TRUE(Contiene(e, QStringLiteral("CREATE INDEX IX_KDX_RPTO_ALM ")));
    EXPECT_TRUE(Contiene(e, QStringLiteral("CREATE INDEX IX_MOVTO_RPTO_ALM ")));
    // Reading the schema back shows that the index exists in the upgraded database, beyond the
    // fact that its statement was sent.
    const TEsquemaBD esquema = LeeEsquema(b->Db(), INT_PRV_BD_MARIA);
    EXPECT_TRUE(esquema[QStringLiteral("KARDEX_RPTOS_DWOR")].indices.contains(QStringLiteral("IX_KDX_RPTO_ALM")));
    EXPECT_EQ(ClavesKEB(*b), ClavesHasta(8));
}

// ---- A cut run ----

TEST(Corte, Paquete2TrasElEnsancheConvergeEnMariaDB)
{
    // Pack 2 first widens the warehouse key columns and then creates LST_SELEC. MariaDB commits
    // each DDL statement on its own, so a failure at the create leaves the widening in place while
    // the pack is not recorded. The test checks that a later run completes such a half-done
    // database.
    auto b = CreaBaseNivel(fKEB, INT_PRV_BD_MARIA, 1);
    auto ocho = CreaBaseNivel(fKEB, INT_PRV_BD_MARIA, 8);
    // The callback receives the module before the packs run. Only the first statement that matches
    // the pattern fails.
    const TCorridaPaquetes c = CorrePaquetes(*b, fKEB, 8, [](TModPaquetes &m) {
        m.frmModDatosTemp->FallaEnesima(QStringLiteral("^CREATE TABLE LST_SELEC"), 1,
                                        QStringLiteral("falla inyectada"));
    });
    EXPECT_TRUE(c.bolDetiene);
    ASSERT_EQ(c.Mensajes.size(), 1);
    EXPECT_EQ(c.Mensajes.at(0).ustContenido, QStringLiteral("falla inyectada"));
    // Pack 1 was recorded before the failure and stays so; the key of pack 2 must be absent, or
    // the next run would never create the table.
    EXPECT_EQ(ClavesKEB(*b), ClavesHasta(1));

    // This run has no injected failure and resumes with pack 2 on what the first one left.
    const TCorridaPaquetes otra = CorrePaquetes(*b, fKEB, 8);
    EXPECT_FALSE(otra.bolDetiene);
    EXPECT_TRUE(otra.Mensajes.isEmpty()) << PrimerMensaje(otra.Mensajes).toStdString();
    // The columns already have their new width, so the pack must see that and not send the change
    // again.
    EXPECT_FALSE(Contiene(Escrituras(otra.Traza), QStringLiteral("MODIFY CVE_CAT_ALMACENES")));
    EXPECT_EQ(ClavesKEB(*b), ClavesHasta(8));
    // The interrupted path must end in the same schema as a database built directly at level 8.
    EXPECT_EQ(DiferenciasNoPermitidas(
                  ComparaEsquemas(LeeEsquema(b->Db(), INT_PRV_BD_MARIA), LeeEsquema(ocho->Db(), INT_PRV_BD_MARIA))),
              QStringList());
}

// ---- Texts of SQL Server and Oracle ----

struct TCasoTextos
{
    int motor;
    // Only the statements that change data or schema are listed; key records and transaction
    // statements are left out by the test before comparing.
    std::vector<const char *> textos; // in the order they are sent
};
void PrintTo(const TCasoTextos &c, std::ostream *os) { *os << c.motor; }

class Textos : public ::testing::TestWithParam<TCasoTextos>
{
};

// Shared by both engines because pack 7 sends them identical text. The comparison is exact, so the
// run of blanks before ON and the double blank before AND are part of the expected value and must
// not be tidied.
const char *const TEXTO_PAQUETE7 =
    "UPDATE DETALLE_MOVTOS_ENTRADA SET EXIST_PEPS_DET_MOVTO_ENTRADA = 0, EXIST_PROM_DET_MOVTO_ENTRADA = 0, "
    "EXIST_UEPS_DET_MOVTO_ENTRADA = 0 WHERE EXISTS(SELECT * FROM DETALLE_MOVTOS_INVENT INNER JOIN "
    "MOVIMIENTOS_INVENTARIO       ON (DETALLE_MOVTOS_INVENT.ID_CAT_ALMACENES = MOVIMIENTOS_INVENTARIO.ID_CAT_ALMACENES "
    "AND DETALLE_MOVTOS_INVENT.ID_MOVIMIENTOS_INVENTARIO = MOVIMIENTOS_INVENTARIO.ID_MOVIMIENTOS_INVENTARIO) WHERE "
    "MOVIMIENTOS_INVENTARIO.ESCANC_MOVIMIENTOS_INVENTARIO = 1 AND DETALLE_MOVTOS_ENTRADA.ID_CAT_ALMACENES = "
    "DETALLE_MOVTOS_INVENT.ID_CAT_ALMACENES  AND DETALLE_MOVTOS_ENTRADA.ID_MOVIMIENTOS_INVENTARIO = "
    "DETALLE_MOVTOS_INVENT.ID_MOVIMIENTOS_INVENTARIO AND DETALLE_MOVTOS_ENTRADA.ID_DETALLE_MOVTOS_INVENT = "
    "DETALLE_MOVTOS_INVENT.ID_DETALLE_MOVTOS_INVENT)";

// Checks the statements without any SQL Server or Oracle server: the connections only record what
// they are sent and answer from a script, which decides the branch each pack takes.
TEST_P(Textos, PaquetesUnoAOcho)
{
    TAccesoPrueba a;
    a.servidor = QStringLiteral("servidor");
    a.base = QStringLiteral("inventario");
    a.motor = GetParam().motor;
    // Used for both the main and the separate connection, so the two start with the same answers.
    // No key is recorded yet, hence all eight packs run. The 60 module rows reappear as the value
    // of counter 44 in the first expected update, and the 0 for the index probes makes pack 8
    // create all four indexes.
    auto guion = [](TfrmModDatos &m) {
        m.ActivaGrabacion();
        m.GuionFilas(QStringLiteral("Max\\(CVE_SP_KEB\\)"), {QStringLiteral("VALOR"), QStringLiteral("MAXIMO")},
                     {{0, QVariant()}});
        m.GuionValor(QStringLiteral("WHERE CVE_SP_KEB = "), 0);
        m.GuionValor(QStringLiteral("FROM SIS_PROGRAMA_MODULOS"), 60);
        m.GuionValor(QStringLiteral("As Registros"), 0);
    };
    // The second connection of pack 3 finds the table; pack 2's probe does not.
    TdmModActualizaAplicacion::AsignaPreparaConexionAparte(guion);
    // The error is added to the main connection alone. Pack 2 therefore takes LST_SELEC as absent
    // and creates it, while pack 3, asking through the other connection, finds it and sends a drop
    // before its own create.
    const TCorridaPaquetes c = CorrePaquetes(a, fKEB, 8, [&](TModPaquetes &m) {
        guion(*m.frmModDatosTemp);
        m.frmModDatosTemp->GuionError(QStringLiteral("FROM LST_SELEC WHERE 0 <> 0"), QStringLiteral("no existe"));
    });
    // Reset before the checks so that no later test inherits the scripted connection.
    TdmModActualizaAplicacion::AsignaPreparaConexionAparte({});
    EXPECT_FALSE(c.bolDetiene);
    EXPECT_TRUE(c.Mensajes.isEmpty()) << PrimerMensaje(c.Mensajes).toStdString();
    QStringList esperadas;
    for (const char *t : GetParam().textos)
        esperadas << QString::fromUtf8(t);
    // Keeps the order of sending and drops the bookkeeping around each pack, so the list holds
    // just what the packs themselves change.
    QStringList enviadas;
    for (const QString &s : Escrituras(c.Traza))
        if (!s.startsWith(QLatin1String("INSERT INTO SP_KEB")) && s != QLatin1String("BEGIN TRANSACTION")
            && s != QLatin1String("COMMIT"))
            enviadas << s;
    EXPECT_EQ(enviadas, esperadas);
    // Every probe of pack 8 on the engine's catalogue.
    int sondas = 0;
    // Counted in the full trace, because these are reads and do not appear among the writes. Four
    // are expected, one for each index.
    for (const QString &s : c.Traza)
        sondas += s.contains(QLatin1String("As Registros")) ? 1 : 0;
    EXPECT_EQ(sondas, 4);
}

// The two lists follow the same order and differ in dialect. SQL Server has ALTER COLUMN with an
// explicit NULL, NVARCHAR, DATETIME and a NONCLUSTERED primary key; Oracle has MODIFY, NVARCHAR2,
// NUMBER and DATE. LST_SELEC is created twice in each: once by pack 2, then again by pack 3 after
// its drop. A new statement in a pack has to be added at its place in both lists.
INSTANTIATE_TEST_SUITE_P(
    Motores, Textos,
    ::testing::Values(
        TCasoTextos{
            INT_PRV_BD_SQLSRV,
            {"UPDATE SIS_TABLA_FOLIOS SET ACTUAL_TABLA_FOLIOS = 60 WHERE ID_SIS_TABLA_FOLIOS = 44",
             "UPDATE SIS_TABLA_FOLIOS SET ACTUAL_TABLA_FOLIOS = 56 WHERE ID_SIS_TABLA_FOLIOS = 12",
             "UPDATE CAT_DIVISAS SET ES_PREDETERMINA = 0 WHERE ID_CAT_DIVISAS > 1",
             "UPDATE CAT_DIVISAS SET ES_PREDETERMINA = 1, DESC_CAT_DIVISAS = '(local)' WHERE ID_CAT_DIVISAS = 1",
             "ALTER TABLE CAT_ALMACENES ALTER COLUMN CVE_CAT_ALMACENES NVARCHAR(25) NULL",
             "ALTER TABLE VALE ALTER COLUMN CVE_CAT_ALMACENES NVARCHAR(25) NULL",
             "CREATE TABLE LST_SELEC (ID_LST_SELEC NUMERIC(9) NOT NULL, ITM_LST_SELEC NUMERIC(18) NOT NULL, "
             "CONSTRAINT PK_LST_SELEC PRIMARY KEY NONCLUSTERED (ID_LST_SELEC, ITM_LST_SELEC))",
             "DROP TABLE LST_SELEC",
             "CREATE TABLE LST_SELEC (ID_LST_SELEC NUMERIC(9) NOT NULL, ITM_LST_SELEC NUMERIC(18) NOT NULL, "
             "CONSTRAINT PK_LST_SELEC PRIMARY KEY NONCLUSTERED (ID_LST_SELEC, ITM_LST_SELEC))",
             "ALTER TABLE CAT_EMPLEADOS ALTER COLUMN PUESTO_CAT_EMPLEADOS NVARCHAR(60) NULL",
             "ALTER TABLE CAT_EMPLEADOS ALTER COLUMN DEPARTAMENTO_CAT_EMPLEADOS NVARCHAR(60) NULL",
             "ALTER TABLE CAT_EMPLEADOS ALTER COLUMN CORREOE_CAT_EMPLEADOS NVARCHAR(120) NULL",
             "ALTER TABLE CONEXIONES_EXTERNAS ALTER COLUMN CONTRASENIA_CONEXIONES NVARCHAR(60) NULL",
             "ALTER TABLE HIST_MOVIMIENTOS_INVENTARIO ADD FECINI_MOVIMIENTOS_INVENTARIO DATETIME NULL",
             "ALTER TABLE HIST_MOVIMIENTOS_INVENTARIO ADD FECFIN_MOVIMIENTOS_INVENTARIO DATETIME NULL",
             "ALTER TABLE CAT_DIVISAS ALTER COLUMN SIMBOLO_CAT_DIVISAS NVARCHAR(8) NULL",
             TEXTO_PAQUETE7,
             "CREATE INDEX IX_KDX_RPTO ON KARDEX_RPTOS_DWOR (ID_CAT_RPTOS_DWOR)",
             "CREATE INDEX IX_KDX_ALM ON KARDEX_RPTOS_DWOR (ID_CAT_ALMACENES)",
             "CREATE INDEX IX_KDX_RPTO_ALM ON KARDEX_RPTOS_DWOR (ID_CAT_ALMACENES, ID_CAT_RPTOS_DWOR, "
             "TIPO_CATALOGO)",
             "CREATE INDEX IX_MOVTO_RPTO_ALM ON DETALLE_MOVTOS_INVENT (TIPO_CATALOGO, ID_CAT_ALMACENES, "
             "ID_CAT_RPTOS_DWOR)"}},
        TCasoTextos{
            INT_PRV_BD_ORACLE,
            {"UPDATE SIS_TABLA_FOLIOS SET ACTUAL_TABLA_FOLIOS = 60 WHERE ID_SIS_TABLA_FOLIOS = 44",
             "UPDATE SIS_TABLA_FOLIOS SET ACTUAL_TABLA_FOLIOS = 56 WHERE ID_SIS_TABLA_FOLIOS = 12",
             "UPDATE CAT_DIVISAS SET ES_PREDETERMINA = 0 WHERE ID_CAT_DIVISAS > 1",
             "UPDATE CAT_DIVISAS SET ES_PREDETERMINA = 1, DESC_CAT_DIVISAS = '(local)' WHERE ID_CAT_DIVISAS = 1",
             "ALTER TABLE CAT_ALMACENES MODIFY CVE_CAT_ALMACENES NVARCHAR2(25)",
             "ALTER TABLE VALE MODIFY CVE_CAT_ALMACENES NVARCHAR2(25)",
             "CREATE TABLE LST_SELEC (ID_LST_SELEC NUMBER(9) NOT NULL, ITM_LST_SELEC NUMBER(18) NOT NULL, "
             "CONSTRAINT PK_LST_SELEC PRIMARY KEY (ID_LST_SELEC, ITM_LST_SELEC))",
             "DROP TABLE LST_SELEC",
             "CREATE TABLE LST_SELEC (ID_LST_SELEC NUMBER(9) NOT NULL, ITM_LST_SELEC NUMBER(18) NOT NULL, "
             "CONSTRAINT PK_LST_SELEC PRIMARY KEY (ID_LST_SELEC, ITM_LST_SELEC))",
             "ALTER TABLE CAT_EMPLEADOS MODIFY PUESTO_CAT_EMPLEADOS NVARCHAR2(60)",
             "ALTER TABLE CAT_EMPLEADOS MODIFY DEPARTAMENTO_CAT_EMPLEADOS NVARCHAR2(60)",
             "ALTER TABLE CAT_EMPLEADOS MODIFY CORREOE_CAT_EMPLEADOS NVARCHAR2(120)",
             "ALTER TABLE CONEXIONES_EXTERNAS MODIFY CONTRASENIA_CONEXIONES NVARCHAR2(60)",
             "ALTER TABLE HIST_MOVIMIENTOS_INVENTARIO ADD FECINI_MOVIMIENTOS_INVENTARIO DATE",
             "ALTER TABLE HIST_MOVIMIENTOS_INVENTARIO ADD FECFIN_MOVIMIENTOS_INVENTARIO DATE",
             "ALTER TABLE CAT_DIVISAS MODIFY SIMBOLO_CAT_DIVISAS NVARCHAR2(8)",
             TEXTO_PAQUETE7,
             "CREATE INDEX IX_KDX_RPTO ON KARDEX_RPTOS_DWOR (ID_CAT_RPTOS_DWOR)",
             "CREATE INDEX IX_KDX_ALM ON KARDEX_RPTOS_DWOR (ID_CAT_ALMACENES)",
             "CREATE INDEX IX_KDX_RPTO_ALM ON KARDEX_RPTOS_DWOR (ID_CAT_ALMACENES, ID_CAT_RPTOS_DWOR, "
             "TIPO_CATALOGO)",
             "CREATE INDEX IX_MOVTO_RPTO_ALM ON DETALLE_MOVTOS_INVENT (TIPO_CATALOGO, ID_CAT_ALMACENES, "
             "ID_CAT_RPTOS_DWOR)"}}),
    [](const auto &i) { return std::to_string(i.param.motor); });

} // namespace
