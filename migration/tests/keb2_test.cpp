// The inventory family's driver: the linked-source refusal, the warehouse option,
// the initial stock movements, the consumption rates, and whole runs on both engines.
#include <gtest/gtest.h>
#include <QSqlDatabase>
#include <QSqlQuery>
#include "MigraPrueba.h"
#include "QZError.h"
#include "QZOrigenPrueba.h"
#include "QZPruebas.h"
#include "TMigraFamilias.h"
#include "modDatos.h"

namespace {

// The call runs while static objects are initialised, before main, which is early enough for
// GoogleTest to set the environment up ahead of the first test. GoogleTest owns the object and
// deletes it, so this pointer must not be deleted; it exists to give the call a place at namespace
// level.
const auto *const CATALOGOS = ::testing::AddGlobalTestEnvironment(new TEntornoCatalogos);

// One stock row for the Kardex step. Tipo is "R" or "H" in these tests and goes to TIPO_CATALOGO.
// It is a bare pointer, so it has to be a string literal or other text that outlives the run.
struct TKardex
{
    int intAlmacen;
    const char *Tipo;
    int intArticulo;
    double dblCantidad;
    // Written to COSTOT_SAL_UEPS, from which GeneraExistenciaInicial takes the unit cost and which
    // it then sets to zero.
    double dblCosto;
};

// Base of the driver tests. Each test hands Corre a small source and a list of steps, so a single
// part of the driver can be run without the full migration.
class Inventario : public TSuiteMigracion<fKEB>
{
protected:
    // Kardex rows and the folio rows of their warehouses, written inside the run.
    TPasoMigracion Kardex(QList<TKardex> pFilas)
    {
        // The rows are captured by value because the step is run later, from inside Corre, when
        // the parameter of Kardex no longer exists.
        return [pFilas](TMigraBaseDatos &m) {
            QSet<int> almacenes;
            // Row ids are numbered from 1 in each run, following the order of the list.
            int id = 1;
            for (const TKardex &k : pFilas) {
                QString error;
                m.DatosSvrAsistente()->frmModDatos->EjecutaSQL(
                    QStringLiteral("INSERT INTO KARDEX_RPTOS_DWOR (ID_KARDEX_RPTOS_DWOR, ID_CAT_ALMACENES, TIPO_CATALOGO, "
                                   "ID_CAT_RPTOS_DWOR, EXISTENCIA_ACTUAL, COSTOT_SAL_UEPS, FECHA_INICIAL, CANTIDAD_ENTRADA, "
                                   "COSTOT_SAL_PROM) VALUES (?, ?, ?, ?, ?, ?, CURRENT_TIMESTAMP, 0, 0)"),
                    error, QVariantList{id++, k.intAlmacen, QString::fromLatin1(k.Tipo), k.intArticulo, k.dblCantidad,
                                        k.dblCosto});
                // A failed insert ends the run through an exception, so that later checks do not
                // work on half the rows.
                if (!error.isEmpty())
                    throw EQZError(error);
                // Each warehouse is related to itself once, however many rows it has: warehouses
                // 2, 2, 2, 3, 3, 2 give the two relations 2 to 2 and 3 to 3. They are added before
                // CreaFoliosAlmacenes is called after the loop.
                if (!almacenes.contains(k.intAlmacen)) {
                    almacenes.insert(k.intAlmacen);
                    m.AgregaRelacion(QStringLiteral("ID_ALMACENES"), k.intAlmacen, QStringLiteral("ID_CAT_ALMACENES"),
                                     k.intAlmacen);
                }
            }
            return CreaFoliosAlmacenes(m);
        };
    }
    // Collects the messages meant for the user, which the tests check separately from the lines of
    // the log.
    TSinkMensajes Mensajes;
};

TEST_F(Inventario, ALinkedSourceIsRefusedBeforeAnyCopy)
{
    TOrigenMinimo o;
    // A single row in LigaExterna is enough to mark the source as linked. The other tests of this
    // fixture that build a minimal source give it the same table without rows and are let through.
    o.TablaDeEsquema(soKEB2, QStringLiteral("LigaExterna"), {FilaOrigen({{"ID_LIGA_EXTERNA", 1}})});
    const QVariant antes = C().Valor(QStringLiteral("SELECT COUNT(*) FROM CAT_ALMACENES"));
    int pasos = 0;
    // The step would raise the counter if it were reached, so a count of zero afterwards shows
    // that the refusal came before the first step.
    EXPECT_FALSE(C().Corre(o.Params(), {[&](TMigraBaseDatos &) { return ++pasos > 0; }}, false, soKEB2));
    EXPECT_EQ(pasos, 0);
    const QStringList log = C().LineasLog();
    EXPECT_TRUE(log.contains(QStringLiteral("No se puede migrar bases de datos ligadas a inventarios externos")));
    // The log must hold the refusal and the closing error but not the line that announces the
    // start of the data migration.
    EXPECT_FALSE(log.contains(QStringLiteral("Inicio de la migración de los datos.")));
    EXPECT_TRUE(log.contains(QStringLiteral("Se encontró un error en el proceso de importación de base de datos.")));
    ASSERT_FALSE(Mensajes.Mensajes().isEmpty());
    // The refusal has to be the first message shown, ahead of whatever the general error handling
    // adds.
    EXPECT_EQ(Mensajes.Mensajes().first().ustContenido,
              QStringLiteral("No se puede migrar bases de datos ligadas a inventarios externos"));
    EXPECT_EQ(Mensajes.Mensajes().first().Tipo, itError);
    EXPECT_EQ(C().Valor(QStringLiteral("SELECT COUNT(*) FROM CAT_ALMACENES")), antes);
}

TEST_F(Inventario, OptionTwoChoosesTheStockCopyAndAnyOtherValueEndsTheRun)
{
    // One set of option rows, with the value the run should be left with and whether the step
    // should accept it.
    struct TCaso
    {
        QList<std::pair<int, const char *>> Opciones;
        int intEsperado;
        bool bolBueno;
    };
    // Only ID_OPCION 2 counts, wherever it stands among the rows. When it occurs twice the last
    // row wins, so "-1" followed by "0" gives 0. A value such as 5, or no option 2 at all, is
    // rejected and leaves Multialmacen at 1.
    const TCaso casos[] = {{{{1, "x"}, {3, "0"}, {2, "-1"}}, -1, true},
                           {{{2, "-1"}, {2, "0"}}, 0, true},
                           {{{2, "5"}}, 1, false},
                           {{{1, "-1"}}, 1, false}};
    for (const TCaso &c : casos) {
        TOrigenMinimo o;
        QList<QVariantMap> filas;
        for (const auto &op : c.Opciones)
            filas.append(FilaOrigen({{"ID_OPCION", op.first}, {"VALOR", QString::fromLatin1(op.second)}}));
        o.TablaDeEsquema(soKEB2, QStringLiteral("OPCIONES"), filas);
        o.TablaDeEsquema(soKEB2, QStringLiteral("LigaExterna"), {});
        // The sink lives as long as the test, so without this a message from one case would be
        // found again in the next.
        Mensajes.Limpia();
        bool bueno = false;
        // No case expects 99, so it would give away a step that never ran.
        int valor = 99;
        // What Corre returns is not checked. The step stores its own result and the chosen value,
        // and these are what the case compares.
        C().Corre(o.Params(),
                  {[&](TMigraBaseDatos &m) {
                      bueno = ValidaOpcionMultialmacen(m);
                      valor = m.Multialmacen();
                      return bueno;
                  }},
                  true, soKEB2);
        EXPECT_EQ(bueno, c.bolBueno) << c.intEsperado;
        EXPECT_EQ(valor, c.intEsperado);
        const QString texto =
            QStringLiteral("La tabla \"opciones\" de la base de datos origen no se encuentra o se encuentra dañada.");
        // The text must appear in both the log and the messages when the option is rejected, and
        // in neither when it is accepted.
        EXPECT_EQ(C().LineasLog().contains(texto), !c.bolBueno);
        EXPECT_EQ(Mensajes.Contenidos().contains(texto), !c.bolBueno);
    }
}

TEST_F(Inventario, OneInitialMovementPerWarehouseValuedAtTheMigratedCost)
{
    TOrigenMinimo o;
    o.TablaDeEsquema(soKEB2, QStringLiteral("LigaExterna"), {});
    QList<QVariantList> movs, detalles, entradas, kardex;
    // Corre is expected to return false here although every step returns true. The rows are
    // therefore read by a last step, inside the run, and the checks do not depend on what the
    // target holds afterwards.
    EXPECT_FALSE(C().Corre(
        o.Params(),
        {Kardex({{2, "R", 10, 2, 5}, {2, "R", 11, 3, 1.5}, {2, "R", 12, 1, 100}, {3, "R", 10, 4, 2.5}, {3, "R", 13, 0, 7},
                 {2, "H", 20, 1, 9}}),
         [](TMigraBaseDatos &m) { return GeneraExistenciaInicial(m, QStringLiteral("R")); },
         [&](TMigraBaseDatos &) {
             movs = C().Filas(QStringLiteral(
                 "SELECT ID_CAT_ALMACENES, ID_MOVIMIENTOS_INVENTARIO, MONTO_DIVISA_MOVIMIENTO, MONTO_NACIONAL_MOVIMIENTO, "
                 "ID_SIS_TIPOS_MOVIMIENTO, ID_CAT_CENTROS_COSTO, ID_CAT_DIVISAS, ID_USUARIOS "
                 "FROM MOVIMIENTOS_INVENTARIO ORDER BY ID_CAT_ALMACENES"));
             detalles = C().Filas(QStringLiteral("SELECT ID_CAT_ALMACENES, ID_DETALLE_MOVTOS_INVENT, ID_CAT_RPTOS_DWOR "
                                                 "FROM DETALLE_MOVTOS_INVENT ORDER BY 1, 2"));
             // All columns are selected, so the positions 4, 5 and 9 used further down follow the
             // column order of the table. A column inserted before them in the schema would shift
             // these checks.
             entradas = C().Filas(QStringLiteral("SELECT * FROM DETALLE_MOVTOS_ENTRADA ORDER BY 1"));
             kardex = C().Filas(QStringLiteral("SELECT TIPO_CATALOGO, COSTOT_SAL_UEPS FROM KARDEX_RPTOS_DWOR"));
             return true;
         }},
        true, soKEB2))
        << C().LineasLog().join(QLatin1Char('\n')).toStdString();
    // Two movements are expected, one per warehouse. The ASSERT protects the indexing that
    // follows.
    ASSERT_EQ(movs.size(), 2) << C().LineasLog().join(QLatin1Char('\n')).toStdString();
    // Quantity times unit cost, summed over the R rows of warehouse 2: 10 + 4.5 + 100 = 114.5. The
    // H row in the same warehouse would add 9 if it were taken in.
    EXPECT_DOUBLE_EQ(movs[0][2].toDouble(), 2 * 5 + 3 * 1.5 + 100);
    EXPECT_DOUBLE_EQ(movs[0][3].toDouble(), 114.5);
    // Warehouse 3 has 4 at 2.5 and 0 at 7, so only the first row adds to the amount.
    EXPECT_DOUBLE_EQ(movs[1][2].toDouble(), 10);
    EXPECT_EQ(movs[0][4].toInt(), 1);
    EXPECT_TRUE(movs[0][5].isNull()); // the services write the -1 cost centre as null
    EXPECT_EQ(movs[0][6].toInt(), 1);
    EXPECT_EQ(movs[0][7].toInt(), 0);
    // Detail lines are numbered from 1 within each warehouse. Item 13 has no stock but still gets
    // its line.
    const QList<QVariantList> lineas{{2, 1, 10}, {2, 2, 11}, {2, 3, 12}, {3, 1, 10}, {3, 2, 13}};
    ASSERT_EQ(detalles.size(), lineas.size());
    for (int i = 0; i < lineas.size(); ++i)
        for (int j = 0; j < 3; ++j)
            EXPECT_EQ(detalles[i][j].toInt(), lineas[i][j].toInt()) << i << "," << j;
    // Entry, detail, movement, warehouse, quantity, unit cost, ..., order.
    ASSERT_EQ(entradas.size(), 5);
    // The last value is 0 and not 7: a row with no stock loses its unit cost in the entry.
    const double unitarios[] = {5, 1.5, 100, 2.5, 0};
    // The order counts from 0 and starts again for each warehouse, so in these short lists it is
    // one less than the detail number.
    const int ordenes[] = {0, 1, 2, 0, 1};
    for (int i = 0; i < 5; ++i) {
        EXPECT_DOUBLE_EQ(entradas[i][5].toDouble(), unitarios[i]) << i;
        EXPECT_EQ(entradas[i][9].toInt(), ordenes[i]) << i;
    }
    EXPECT_DOUBLE_EQ(entradas[4][4].toDouble(), 0);
    // The tools row stays out of the movements but loses its cost too.
    ASSERT_EQ(kardex.size(), 6);
    for (const QVariantList &k : kardex)
        EXPECT_EQ(k[1].toDouble(), 0) << k[0].toString().toStdString();
}

TEST_F(Inventario, TenThousandAndOneLinesNumberTheEntriesFromZeroAgain)
{
    TOrigenMinimo o;
    o.TablaDeEsquema(soKEB2, QStringLiteral("LigaExterna"), {});
    // All the rows go to warehouse 2 with items 100 to 10100, so they form one movement just one
    // line longer than the numbering allows.
    QList<TKardex> filas;
    for (int i = 0; i < 10001; ++i)
        filas.append({2, "R", 100 + i, 1, 1});
    QList<QVariantList> ordenes;
    EXPECT_FALSE(C().Corre(
        o.Params(),
        {Kardex(filas), [](TMigraBaseDatos &m) { return GeneraExistenciaInicial(m, QStringLiteral("R")); },
         [&](TMigraBaseDatos &) {
             // Reads only the two ends of the first stretch and the first line after it, which is
             // enough to see where the order starts again.
             ordenes = C().Filas(QStringLiteral("SELECT ID_DETALLE_MOVTOS_INVENT, ORDEN_DET_MOVTO_ENTRADA "
                                                "FROM DETALLE_MOVTOS_ENTRADA WHERE ID_DETALLE_MOVTOS_INVENT IN "
                                                "(1, 10000, 10001) ORDER BY 1"));
             return true;
         }},
        true, soKEB2));
    ASSERT_EQ(ordenes.size(), 3) << C().LineasLog().join(QLatin1Char('\n')).toStdString();
    // The order runs from 0 to 9999 and then returns to 0, while the detail number goes on to
    // 10001. For line n that is the remainder of n - 1 divided by 10000.
    EXPECT_EQ(ordenes[0][1].toInt(), 0);
    EXPECT_EQ(ordenes[1][1].toInt(), 9999);
    EXPECT_EQ(ordenes[2][1].toInt(), 0);
}

// Items 10, 11 and 12 in warehouse 2 (old products 1, 2, 3, old warehouse 5); the
// period of 1 January 2026 is the 365 days of 2025.
TEST_F(Inventario, RatesComeFromTheSourceOutputsOfTheItemAndWarehouse)
{
    TOrigenMinimo o;
    o.TablaDeEsquema(soKEB2, QStringLiteral("LigaExterna"), {});
    // Builds one source movement from product, warehouse, movement type and output quantity.
    const auto mov = [](int p, int a, int t, double c) {
        return FilaOrigen({{"ID_PRODUCTOS", p}, {"ID_ALMACENES", a}, {"TIPO_MOVIMIENTO", t}, {"CANTIDAD_SAL", c}});
    };
    // Product 1 has outputs of 200 and 100 in warehouse 5 and 65 in warehouse 6. The 999 belongs
    // to movement type 1 and must be ignored. Product 2 has a single output of 1, and product 3
    // has none.
    o.TablaDeEsquema(soKEB2, QStringLiteral("Movimientos"),
                     {mov(1, 5, 2, 200), mov(1, 5, 2, 100), mov(1, 6, 2, 65), mov(1, 5, 1, 999), mov(2, 5, 2, 1)});
    // Fixes the clock, since the period and the update date both follow from the current time.
    // With a running clock the expected rates would change from day to day.
    C().Svr.frmModDatos->AsignaReloj([] { return QDateTime(QDate(2026, 1, 1), QTime(10, 0)); });
    struct TCaso
    {
        int intMultialmacen;
        double dblProducto1;
    };
    // With -1 only the item's own warehouse counts: 300 / 365 = 0.8219. With 0 the outputs of both
    // warehouses are added: 365 / 365 = 1.
    for (const TCaso &caso : {TCaso{-1, 0.8219}, TCaso{0, 1.0}}) {
        QList<QVariantList> niveles;
        QStringList log;
        EXPECT_FALSE(C().Corre(
            o.Params(),
            {[&](TMigraBaseDatos &m) {
                 // Sets the option directly, so the case does not need an OPCIONES table or the
                 // step that reads it.
                 m.SetMultialmacen(caso.intMultialmacen);
                 // Ties old warehouse 5 to new warehouse 2. Old warehouse 6 gets no relation, yet
                 // its output still counts in the case with option 0.
                 m.AgregaRelacion(QStringLiteral("ID_ALMACENES"), 5, QStringLiteral("ID_CAT_ALMACENES"), 2);
                 for (int i = 0; i < 3; ++i) {
                     m.AgregaRelacion(QStringLiteral("ID_PRODUCTOS"), i + 1, QStringLiteral("ID_CAT_REPUESTOS"), 10 + i);
                     QString error;
                     m.DatosSvrAsistente()->frmModDatos->EjecutaSQL(
                         QStringLiteral("INSERT INTO KARDEX_RPTOS_DWOR (ID_KARDEX_RPTOS_DWOR, ID_CAT_ALMACENES, TIPO_CATALOGO, "
                                        "ID_CAT_RPTOS_DWOR, EXISTENCIA_ACTUAL, FECHA_INICIAL, CANTIDAD_ENTRADA, "
                                        "COSTOT_SAL_PROM) VALUES (?, 2, 'R', ?, 1, CURRENT_TIMESTAMP, 0, 0)"),
                         error, QVariantList{i + 1, 10 + i});
                     // The level rows start with a rate of 0 and ROT_MANUAL_AUTO at 1, so a row
                     // the calculation has changed can be told from one it left alone.
                     m.DatosSvrAsistente()->frmModDatos->EjecutaSQL(
                         QStringLiteral("INSERT INTO NIVELES_KEB_RPTOS_DWOR (ID_CAT_ALMACENES, ID_CAT_RPTOS_DWOR, "
                                        "TIPO_CATALOGO, ROT_NIVELES_KEB_RPTOS_DWOR, ROT_MANUAL_AUTO) VALUES (2, ?, 'R', 0, 1)"),
                         error, QVariantList{10 + i});
                     if (!error.isEmpty())
                         throw EQZError(error);
                 }
                 return CalculaRotacion(m);
             },
             [&](TMigraBaseDatos &) {
                 // Read inside the run for the same reason as in the stock test: Corre is expected
                 // to return false.
                 niveles = C().Filas(QStringLiteral(
                     "SELECT ID_CAT_RPTOS_DWOR, ROT_NIVELES_KEB_RPTOS_DWOR, ROT_MANUAL_AUTO, MESES_UTILIZADOS_CALC, "
                     "ROT_DT_ACTUALIZADO FROM NIVELES_KEB_RPTOS_DWOR WHERE ID_CAT_ALMACENES = 2 ORDER BY 1"));
                 return true;
             }},
            true, soKEB2));
        log = C().LineasLog();
        ASSERT_EQ(niveles.size(), 3) << log.join(QLatin1Char('\n')).toStdString();
        EXPECT_DOUBLE_EQ(niveles[0][1].toDouble(), caso.dblProducto1) << caso.intMultialmacen;
        // A calculated row changes from 1 to 3 in ROT_MANUAL_AUTO, and its date is that of the
        // fixed clock.
        EXPECT_EQ(niveles[0][2].toInt(), 3);
        EXPECT_EQ(niveles[0][3].toInt(), 11);
        EXPECT_EQ(niveles[0][4].toDateTime(), QDateTime(QDate(2026, 1, 1), QTime(10, 0)));
        // One unit in 365 days is 0.00274, kept to four places.
        EXPECT_DOUBLE_EQ(niveles[1][1].toDouble(), 0.0027);
        // No outputs: the row stays as it was.
        EXPECT_EQ(niveles[2][1].toDouble(), 0);
        EXPECT_EQ(niveles[2][2].toInt(), 1);
        EXPECT_TRUE(log.contains(QStringLiteral("Calculando rotación en base a historicos.")));
        // Searches the log for the statement that stored the rate of 0.0027. The number has to be
        // written with a decimal point, because a comma would be read by the database as a
        // separator. Part of a line is enough, as the rest of the statement is not of interest.
        bool punto = false;
        for (const QString &l : log)
            punto = punto || l.contains(QStringLiteral("ROT_NIVELES_KEB_RPTOS_DWOR = 0.0027, ROT_MANUAL_AUTO = 3"));
        EXPECT_TRUE(punto);
    }
}

TEST(InventarioRotacion, OutputsPerDayOfThePeriodRoundedToFourPlaces)
{
    // Builds a data set in memory with one CANTIDAD_SAL row per quantity, so PromedioSalidas can
    // be tested without a database. The returned pointer lives until the end of the expression
    // that uses it, which covers the call.
    const auto salidas = [](QList<double> pCantidades) {
        auto d = std::make_unique<TQZDataSet>();
        d->AgregaCampo(QStringLiteral("CANTIDAD_SAL"), TQZTipoCampo::Float);
        for (double c : pCantidades) {
            d->Append();
            d->AsignaValor(0, c);
        }
        return d;
    };
    EXPECT_DOUBLE_EQ(PromedioSalidas(salidas({365}).get(), 365), 1.0);
    // The quantities are added up before dividing: (200 + 165) / 365 = 1. It is not an average per
    // row.
    EXPECT_DOUBLE_EQ(PromedioSalidas(salidas({200, 165}).get(), 365), 1.0);
    EXPECT_DOUBLE_EQ(PromedioSalidas(salidas({1}).get(), 365), 0.0027);
    // No outputs give a rate of zero and not an error.
    EXPECT_DOUBLE_EQ(PromedioSalidas(salidas({}).get(), 365), 0.0);
}

// An Access source named almacen.mdb: its picture file almacen.md2 missing or cut short.
TEST_F(Inventario, ASourceNamedAlmacenMdbMigratesItsRowsWithoutAReadablePictureFile)
{
    TOrigenPrueba o(soKEB2, TFormaOrigenPrueba::Preparada);
    // The shared helper is given the full list of steps of this family. Its last argument names
    // the two target tables that are tied to pictures.
    CompruebaSinArchivoImagenes(C(), o, PasosMigraKEB2(), soKEB2, QStringLiteral("almacen.mdb"),
                                {QStringLiteral("IMAGENES"), QStringLiteral("LST_IMAGENES")});
}

// ---- Whole runs ----

class InventarioCompleto : public ::testing::TestWithParam<bool>
{
protected:
    // Lives for the whole test, so it gathers the messages of all the runs made in it.
    TSinkMensajes Mensajes;
};

// Counts the rows of the target tables this family is checked on. Whole maps are compared, so a
// difference in any listed table fails the test. A table that the steps begin to fill has to be
// added here before a leftover row in it can be noticed.
QMap<QString, qint64> CuentasKeb(TCorridaPrueba &c)
{
    return CuentaFilas(c, {"CAT_ALMACENES", "CAT_CENTROS_COSTO", "CAT_CLASIF1_REPUESTOS", "CAT_DESTINOS", "LOGO_COMPANIA",
                          "CAT_DIVISAS", "CAT_LUGARES_ENTREGA", "CAT_UNIDADES_RPTOS_DWOR", "IMAGENES",
                          "LNG_ESPECIFIC_REPUESTOS", "CAT_REPUESTOS", "LST_IMAGENES", "KARDEX_RPTOS_DWOR",
                          "NIVELES_KEB_RPTOS_DWOR", "MARCAS_EQUIV_REPUESTO", "MOVIMIENTOS_INVENTARIO",
                          "DETALLE_MOVTOS_INVENT", "DETALLE_MOVTOS_ENTRADA", "FOLIOS_DOCTO_ALMACEN"});
}

TEST_P(InventarioCompleto, TheFixtureMigratesOnceAndAFailureLeavesTheTargetAsCreated)
{
    // The parameter chooses the engine of the new target database: false is Firebird and true is
    // MariaDB.
    TBaseNuevaPrueba destino(fKEB, GetParam());
    TOrigenPrueba o(soKEB2, TFormaOrigenPrueba::Preparada);
    TCorridaPrueba c(destino, fKEB);
    c.Run.SetSistemaOrigen(soKEB2);
    c.Run.SetADOConParams(o.Params());
    int maximo = 0;
    // Keeps the total number of steps the run announces, to compare it later with the progress it
    // reports.
    c.Run.OnSetMaxProgresoGeneral = [&](TMigraBaseDatos *, int n) { maximo = n; };
    // Counts taken before any run. A new database may already contain rows, so later checks work
    // with differences from this map and not from zero.
    const QMap<QString, qint64> creada = CuentasKeb(c);

    // Makes the second insert into DETALLE_MOVTOS_ENTRADA fail. The stock movements build on rows
    // copied earlier, so by then there is work in several tables to be undone.
    c.Svr.frmModDatos->FallaEnesima(QStringLiteral("^INSERT INTO DETALLE_MOVTOS_ENTRADA"), 2,
                                    QStringLiteral("falla inyectada"));
    EXPECT_FALSE(c.Run.Ejecutar());
    // Every listed table must be back to its count at creation after the failure.
    EXPECT_EQ(CuentasKeb(c), creada);
    EXPECT_TRUE(c.BytesLog().contains("falla inyectada"));
    EXPECT_TRUE(Mensajes.Contenidos().contains(
        QStringLiteral("Se encontró un error en el proceso de conversión de la base de datos. Se intentará deshacer "
                       "los cambios realizados hasta el momento.")));

    // Drops the progress of the failed run, so that the list describes the next run alone.
    c.General.clear();
    // The same objects are used again: the failure must leave neither the target nor the run in a
    // state that prevents a good second attempt.
    ASSERT_TRUE(c.Run.Ejecutar()) << c.LineasLog().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(maximo, 24);
    // Expects one report of 1 for each of the 24 announced steps, so the general progress ends
    // exactly at its maximum.
    EXPECT_EQ(c.General, QList<int>(maximo, 1));
    const QMap<QString, qint64> migrada = CuentasKeb(c);
    // Two warehouses with three stock rows, per warehouse.
    const QMap<QString, qint64> nuevas{{QStringLiteral("CAT_ALMACENES"), 2},
                                       {QStringLiteral("CAT_REPUESTOS"), 2},
                                       {QStringLiteral("KARDEX_RPTOS_DWOR"), 3},
                                       {QStringLiteral("NIVELES_KEB_RPTOS_DWOR"), 3},
                                       {QStringLiteral("MOVIMIENTOS_INVENTARIO"), 2},
                                       {QStringLiteral("DETALLE_MOVTOS_INVENT"), 3},
                                       {QStringLiteral("DETALLE_MOVTOS_ENTRADA"), 3},
                                       {QStringLiteral("FOLIOS_DOCTO_ALMACEN"), 8},
                                       {QStringLiteral("LOGO_COMPANIA"), o.Filas(QStringLiteral("Logotipo"))},
                                       {QStringLiteral("MARCAS_EQUIV_REPUESTO"), o.Filas(QStringLiteral("CatModelos"))}};
    // Compares the increase and not the total, which leaves aside the rows that came with the new
    // database.
    for (auto it = nuevas.cbegin(); it != nuevas.cend(); ++it)
        EXPECT_EQ(migrada.value(it.key()) - creada.value(it.key()), it.value()) << it.key().toStdString();
    // The copied cost is only needed to value the initial movements; once they are written no
    // stock row may keep it.
    EXPECT_EQ(c.Valor(QStringLiteral("SELECT SUM(COSTOT_SAL_UEPS) FROM KARDEX_RPTOS_DWOR")).toDouble(), 0);
    // The bearing: 6 at 120 in the central warehouse, 4 at 120 in the north one.
    const QList<QVariantList> montos = c.Filas(QStringLiteral(
        "SELECT MONTO_NACIONAL_MOVIMIENTO FROM MOVIMIENTOS_INVENTARIO WHERE ORIGEN_MOVIMIENTOS_INVENTARIO = "
        "'Existencia migrada del inventario de repuestos 2' ORDER BY ID_CAT_ALMACENES"));
    // Two movements, with the stock valued at cost: 6 x 120 = 720 and 4 x 120 = 480.
    ASSERT_EQ(montos.size(), 2);
    EXPECT_DOUBLE_EQ(montos[0][0].toDouble(), 720);
    EXPECT_DOUBLE_EQ(montos[1][0].toDouble(), 480);
    RevisaFoliosAlMaximo(c, soKEB2);

    // A further run on the filled target is refused, and the counts show that it added and removed
    // nothing.
    EXPECT_FALSE(c.Run.Ejecutar());
    EXPECT_EQ(CuentasKeb(c), migrada);
    EXPECT_TRUE(c.LineasLog().contains(QStringLiteral("La base de datos destino ya contiene datos; no se migra sobre ella.")));
}

// A single-warehouse source puts the catalogue's stock into warehouse 1.
TEST(InventarioUnAlmacen, OptionZeroCopiesTheCatalogueStockIntoWarehouseOne)
{
    TSinkMensajes mensajes;
    TBaseNuevaPrueba destino(fKEB);
    TOrigenPrueba o(soKEB2, TFormaOrigenPrueba::Preparada);
    {
        // The inner block destroys the query and the database handle before removeDatabase is
        // called. Qt requires this, since a connection that is still referenced cannot be removed
        // cleanly.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("opcion0"));
        db.setDatabaseName(o.Archivo());
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        // Changes option 2 in the finished fixture from "-1" to "0", which is the value that
        // selects the catalogue's own stock.
        ASSERT_TRUE(q.exec(QStringLiteral("UPDATE OPCIONES SET VALOR = '0' WHERE ID_OPCION = 2")));
    }
    // Removes the connection before the migration opens the same file.
    QSqlDatabase::removeDatabase(QStringLiteral("opcion0"));
    TCorridaPrueba c(destino, fKEB);
    c.Run.SetSistemaOrigen(soKEB2);
    c.Run.SetADOConParams(o.Params());
    ASSERT_TRUE(c.Run.Ejecutar()) << c.LineasLog().join(QLatin1Char('\n')).toStdString();
    // Sorted by stock, so the larger quantity is always the second row.
    const QList<QVariantList> k =
        c.Filas(QStringLiteral("SELECT ID_CAT_ALMACENES, EXISTENCIA_ACTUAL FROM KARDEX_RPTOS_DWOR ORDER BY 2"));
    ASSERT_EQ(k.size(), 2);
    // Both rows must be in warehouse 1, although the fixture also has stock by warehouse.
    EXPECT_EQ(k[0][0].toInt(), 1);
    EXPECT_EQ(k[1][0].toInt(), 1);
    EXPECT_DOUBLE_EQ(k[1][1].toDouble(), 10);
}

// Runs the whole migration once per engine and puts the engine's name in the test name, in place
// of a bare index.
INSTANTIATE_TEST_SUITE_P(Motores, InventarioCompleto, ::testing::Values(false, true),
                         [](const auto &i) { return i.param ? "MariaDB" : "Firebird"; });

} // namespace
