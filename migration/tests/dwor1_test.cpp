// The tools family's driver: initial stock of the tools, serial links, and whole runs
// into new inventory databases on both engines.
#include <gtest/gtest.h>
#include "MigraPrueba.h"
#include "QZError.h"
#include "QZOrigenPrueba.h"
#include "QZPruebas.h"
#include "TMigraFamilias.h"
#include "modDatos.h"

namespace {

// Checks how a tools inventory reaches the target, first by single steps and then by whole runs.
// The Herramientas tests prepare rows and call the code under test in a first step, then read the
// outcome in a second one, while the run is still open, because Corre is expected to answer false.
// HerramientasCompleta creates a new database per engine, makes runs fail at two chosen
// statements, lets one succeed and compares row counts between stages. The environment registered
// here belongs to GoogleTest from then on, and a namespace-scope variable gets it registered
// before the tests start.
const auto *const CATALOGOS = ::testing::AddGlobalTestEnvironment(new TEntornoCatalogos);

// Binds the values to the question marks of one statement. EjecutaSQL reports a failure through
// its error text, which becomes an exception here, so a failed insert stops the step instead of
// leaving the test to compare missing rows.
void Ejecuta(TMigraBaseDatos &m, const QString &pustSQL, const QVariantList &pValores)
{
    QString error;
    m.DatosSvrAsistente()->frmModDatos->EjecutaSQL(pustSQL, error, pValores);
    if (!error.isEmpty())
        throw EQZError(error);
}

class Herramientas : public TSuiteMigracion<fKEB>
{
protected:
    TSinkMensajes Mensajes;
};

TEST_F(Herramientas, SerialsLinkToTheLinesOfMovementOneAndAnUnmatchedOneGetsMinusOne)
{
    TOrigenMinimo o;
    // The source table stays empty: the rows that matter are inserted into the target by the first
    // step.
    o.TablaDeEsquema(soDWOR1, QStringLiteral("CatClasificaciones"), {});
    QList<QVariantList> series;
    EXPECT_FALSE(C().Corre(
        o.Params(),
        {[](TMigraBaseDatos &m) {
             // Lines of movement 1 (tools 7 and 8 in warehouse 1) and of movement 2.
             const QString det = QStringLiteral("INSERT INTO DETALLE_MOVTOS_INVENT (ID_DETALLE_MOVTOS_INVENT, "
                                                "ID_MOVIMIENTOS_INVENTARIO, ID_CAT_ALMACENES, ID_CAT_RPTOS_DWOR, "
                                                "TIPO_CATALOGO) VALUES (?, ?, ?, ?, 'H')");
             Ejecuta(m, det, {1, 1, 1, 7});
             Ejecuta(m, det, {2, 1, 1, 8});
             // Line number 1 is used again in movement 2, so a link that ignored the movement
             // could pick the wrong line. Tool 9 has no line in movement 1.
             Ejecuta(m, det, {1, 2, 1, 9});
             const QString serie = QStringLiteral("INSERT INTO SERIES_RPTOS_DWOR (ID_SERIES_RPTOS_DWOR, ID_CAT_ALMACENES, "
                                                  "ID_CAT_RPTOS_DWOR, ID_DETALLE_MOVTOS_INVENT, "
                                                  "ID_MOVIMIENTOS_INVENTARIO, CVE_SERIES_RPTOS_DWOR) "
                                                  "VALUES (?, 1, ?, 0, 1, ?)");
             Ejecuta(m, serie, {101, 8, QStringLiteral("A")});
             Ejecuta(m, serie, {102, 8, QStringLiteral("B")});
             Ejecuta(m, serie, {103, 7, QStringLiteral("C")});
             Ejecuta(m, serie, {104, 9, QStringLiteral("D")});
             return LigaSeriesMovimiento(m);
         },
         [&](TMigraBaseDatos &) {
             series = C().Filas(QStringLiteral("SELECT CVE_SERIES_RPTOS_DWOR, ID_MOVIMIENTOS_INVENTARIO, "
                                               "ID_DETALLE_MOVTOS_INVENT FROM SERIES_RPTOS_DWOR "
                                               "WHERE ID_SERIES_RPTOS_DWOR > 100 ORDER BY 1"));
             return true;
         }},
        true, soDWOR1));
    // If the first step fails, the second does not run and the list stays empty; the log printed
    // here then tells why.
    ASSERT_EQ(series.size(), 4) << C().LineasLog().join(QLatin1Char('\n')).toStdString();
    const int esperado[4][2] = {{1, 2}, {1, 2}, {1, 1}, {-1, -1}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(series[i][1].toInt(), esperado[i][0]) << i;
        EXPECT_EQ(series[i][2].toInt(), esperado[i][1]) << i;
    }
}

TEST_F(Herramientas, TheToolsStockLeavesSparePartRowsAloneButTheirCost)
{
    TOrigenMinimo o;
    o.TablaDeEsquema(soDWOR1, QStringLiteral("CatClasificaciones"), {});
    QList<QVariantList> kardex, movs, detalles;
    EXPECT_FALSE(C().Corre(
        o.Params(),
        {[](TMigraBaseDatos &m) {
             const QString k = QStringLiteral("INSERT INTO KARDEX_RPTOS_DWOR (ID_KARDEX_RPTOS_DWOR, ID_CAT_ALMACENES, "
                                              "TIPO_CATALOGO, ID_CAT_RPTOS_DWOR, EXISTENCIA_ACTUAL, COSTOT_SAL_UEPS, "
                                              "FECHA_INICIAL, CANTIDAD_ENTRADA, COSTOT_SAL_PROM) "
                                              "VALUES (?, 1, ?, ?, ?, ?, CURRENT_TIMESTAMP, 0, 0)");
             // The R row is worth 3 * 10 = 30, which must not enter the movement. The two H rows
             // give 2 * 850 = 1700 and 5 * 300 = 1500, hence the 3200 expected below.
             Ejecuta(m, k, {1, QStringLiteral("R"), 5, 3, 10});
             Ejecuta(m, k, {2, QStringLiteral("H"), 7, 2, 850});
             Ejecuta(m, k, {3, QStringLiteral("H"), 8, 5, 300});
             return GeneraExistenciaInicial(m, QStringLiteral("H"));
         },
         [&](TMigraBaseDatos &) {
             kardex = C().Filas(QStringLiteral("SELECT TIPO_CATALOGO, EXISTENCIA_ACTUAL, COSTOT_SAL_UEPS "
                                               "FROM KARDEX_RPTOS_DWOR ORDER BY ID_KARDEX_RPTOS_DWOR"));
             movs = C().Filas(QStringLiteral("SELECT MONTO_NACIONAL_MOVIMIENTO FROM MOVIMIENTOS_INVENTARIO"));
             detalles = C().Filas(QStringLiteral("SELECT TIPO_CATALOGO, ID_CAT_RPTOS_DWOR FROM DETALLE_MOVTOS_INVENT "
                                                 "ORDER BY ID_DETALLE_MOVTOS_INVENT"));
             return true;
         }},
        true, soDWOR1));
    ASSERT_EQ(kardex.size(), 3) << C().LineasLog().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(kardex[0][0].toString(), QStringLiteral("R"));
    EXPECT_DOUBLE_EQ(kardex[0][1].toDouble(), 3);
    // The column holds the unit cost before the call and 0 after it, the R row included, so the
    // amount of the movement has to be worked out before the costs are cleared.
    for (const QVariantList &k : kardex)
        EXPECT_EQ(k[2].toDouble(), 0);
    ASSERT_EQ(movs.size(), 1);
    EXPECT_DOUBLE_EQ(movs[0][0].toDouble(), 2 * 850 + 5 * 300);
    ASSERT_EQ(detalles.size(), 2);
    EXPECT_EQ(detalles[0][0].toString(), QStringLiteral("H"));
    EXPECT_EQ(detalles[1][1].toInt(), 8);
}

// Old employees 7 and 9 get new ids; their picture rows follow them.
TEST_F(Herramientas, TheEmployeesPictureListCarriesTheNewEmployeeIds)
{
    TOrigenMinimo o;
    QList<QVariantMap> filas;
    for (const auto &e : {std::pair<int, const char *>{7, "Ana"}, std::pair<int, const char *>{9, "Luis"}}) {
        QVariantMap f;
        f.insert(QStringLiteral("ID_EMPLEADO"), e.first);
        f.insert(QStringLiteral("NOMBRE"), QString::fromLatin1(e.second));
        f.insert(QStringLiteral("ID_IMAGEN"), e.first == 7 ? 5 : 0);
        filas.append(f);
    }
    o.TablaDeEsquema(soDWOR1, QStringLiteral("CatEmpleados"), filas);
    QList<QVariantList> lista;
    QVariant ana;
    EXPECT_FALSE(C().Corre(o.Params(),
                           {[](TMigraBaseDatos &m) {
                                // No picture is migrated in this test, so the relation from old
                                // picture 5 to new picture 5 is added by hand.
                                m.AgregaRelacion(QStringLiteral("ID_IMAGEN"), 5, QStringLiteral("ID_IMAGENES"), 5);
                                // Step 11 must come first: it creates the employees, and with them
                                // the new ids that step 12 puts in the picture list. If 11 answers
                                // false, 12 is not called.
                                return PasoMapeo(soDWOR1, 11)(m) && PasoMapeo(soDWOR1, 12)(m);
                            },
                            [&](TMigraBaseDatos &) {
                                ana = C().Valor(QStringLiteral("SELECT ID_CAT_EMPLEADOS FROM CAT_EMPLEADOS "
                                                               "WHERE NOMBRE_CAT_EMPLEADOS = 'Ana'"));
                                lista = C().Filas(QStringLiteral("SELECT ID_LTS_IMAGENES FROM LST_IMAGENES "
                                                                 "WHERE ID_IMAGENES = 5"));
                                return true;
                            }},
                           true, soDWOR1));
    ASSERT_FALSE(ana.isNull()) << C().LineasLog().join(QLatin1Char('\n')).toStdString();
    // If the new id happened to be 7 as well, the last check could not tell a translated id from a
    // copied one.
    ASSERT_NE(ana.toLongLong(), 7);
    ASSERT_EQ(lista.size(), 1);
    EXPECT_EQ(lista[0][0].toLongLong(), ana.toLongLong());
}

// ---- Whole runs ----

class HerramientasCompleta : public ::testing::TestWithParam<bool>
{
protected:
    TSinkMensajes Mensajes;
};

// Takes a snapshot of row counts by table name. Two equal maps mean that no table in the list grew
// or shrank; a table left out of it is not watched.
QMap<QString, qint64> CuentasDwo(TCorridaPrueba &c)
{
    return CuentaFilas(c, {"CAT_CLASIF1_HERRAMIENTAS", "IMAGENES", "CAT_UNIDADES_RPTOS_DWOR", "LNG_ESPECIFICACIONES_DWOR",
                          "CAT_HERRAMIENTAS", "LST_IMAGENES", "KARDEX_RPTOS_DWOR", "NIVELES_KEB_RPTOS_DWOR",
                          "CAT_PAQ_HERRAMIENTAS", "PAQ_HERRAMIENTAS", "CAT_EMPLEADOS", "SERIES_RPTOS_DWOR",
                          "MOVIMIENTOS_INVENTARIO", "DETALLE_MOVTOS_INVENT", "DETALLE_MOVTOS_ENTRADA"});
}

TEST_P(HerramientasCompleta, TheFixtureMigratesOnceAndAFailureLeavesTheTargetAsCreated)
{
    TBaseNuevaPrueba destino(fKEB, GetParam());
    TOrigenPrueba o(soDWOR1, TFormaOrigenPrueba::Preparada);
    TCorridaPrueba c(destino, fKEB);
    c.Run.SetSistemaOrigen(soDWOR1);
    c.Run.SetADOConParams(o.Params());
    // Taken before the first run, because a new database may come with rows of its own and the
    // later counts are measured against them.
    const QMap<QString, qint64> creada = CuentasDwo(c);
    // How many of the two units the run has to add. With Pieza already there and Juego not, this
    // is 2 - 1 = 1; with both present it is 0. It has to be counted before migrating.
    const qint64 unidadesNuevas =
        2 - c.Valor(QStringLiteral("SELECT COUNT(*) FROM CAT_UNIDADES_RPTOS_DWOR "
                                   "WHERE DESC_CAT_UNIDADES_RPTOS_DWOR IN ('Pieza', 'Juego')"))
                .toLongLong();

    // Either update of the serials: the initial movement's, and the link to movement one.
    for (const QString &patron : {QStringLiteral("^UPDATE SERIES_RPTOS_DWOR SET ID_DETALLE_MOVTOS_INVENT"),
                                  QStringLiteral("^UPDATE SERIES_RPTOS_DWOR SET ID_MOVIMIENTOS_INVENTARIO = ")}) {
        SCOPED_TRACE(patron.toStdString());
        // The first matching statement fails. The patterns differ in the column right after SET,
        // which tells the two updates apart. By then the serials have been written, so equal
        // counts afterwards show that the rollback really removed rows.
        c.Svr.frmModDatos->FallaEnesima(patron, 1, QStringLiteral("falla inyectada"));
        EXPECT_FALSE(c.Run.Ejecutar());
        EXPECT_EQ(CuentasDwo(c), creada);
        EXPECT_TRUE(c.BytesLog().contains("falla inyectada"));
    }

    // The failed runs recorded events too, and the comparison below must see only those of the
    // good run.
    c.General.clear();
    ASSERT_TRUE(c.Run.Ejecutar()) << c.LineasLog().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(c.General, QList<int>(FamiliaMigracion(soDWOR1).intPasos, 1));
    const QMap<QString, qint64> migrada = CuentasDwo(c);
    // Growth per table, not totals. LST_IMAGENES has no entry here; the employee's row in it is
    // checked by a query further down.
    const QMap<QString, qint64> nuevas{{QStringLiteral("CAT_CLASIF1_HERRAMIENTAS"), 2},
                                       {QStringLiteral("IMAGENES"), 2},
                                       {QStringLiteral("CAT_UNIDADES_RPTOS_DWOR"), unidadesNuevas},
                                       {QStringLiteral("CAT_HERRAMIENTAS"), 2},
                                       {QStringLiteral("KARDEX_RPTOS_DWOR"), 2},
                                       {QStringLiteral("NIVELES_KEB_RPTOS_DWOR"), 2},
                                       {QStringLiteral("CAT_PAQ_HERRAMIENTAS"), 1},
                                       {QStringLiteral("PAQ_HERRAMIENTAS"), 2},
                                       {QStringLiteral("CAT_EMPLEADOS"), 2},
                                       {QStringLiteral("SERIES_RPTOS_DWOR"), 2},
                                       {QStringLiteral("MOVIMIENTOS_INVENTARIO"), 1},
                                       {QStringLiteral("DETALLE_MOVTOS_INVENT"), 2},
                                       {QStringLiteral("DETALLE_MOVTOS_ENTRADA"), 2}};
    for (auto it = nuevas.cbegin(); it != nuevas.cend(); ++it)
        EXPECT_EQ(migrada.value(it.key()) - creada.value(it.key()), it.value()) << it.key().toStdString();

    // Units by description, the kardex of the tools, the initial movement.
    EXPECT_EQ(c.Valor(QStringLiteral("SELECT U.DESC_CAT_UNIDADES_RPTOS_DWOR FROM CAT_HERRAMIENTAS H, "
                                     "CAT_UNIDADES_RPTOS_DWOR U WHERE U.ID_CAT_UNIDADES_RPTOS_DWOR = "
                                     "H.ID_CAT_UNIDADES_RPTOS_DWOR AND H.DESC_CAT_HERRAMIENTAS = 'Taladro'"))
                  .toString()
                  .trimmed(),
              QStringLiteral("Pieza"));
    // Ids are assigned anew, so the drill is found by its description, and its id serves the
    // checks below.
    const qint64 taladro =
        c.Valor(QStringLiteral("SELECT ID_CAT_HERRAMIENTAS FROM CAT_HERRAMIENTAS WHERE DESC_CAT_HERRAMIENTAS = 'Taladro'"))
            .toLongLong();
    // Sorting by stock puts the drill, with 2 pieces, in the first row.
    const QList<QVariantList> k = c.Filas(QStringLiteral(
        "SELECT ID_CAT_RPTOS_DWOR, ID_CAT_ALMACENES, EXISTENCIA_ACTUAL, COSTOT_SAL_UEPS, TIPO_CATALOGO "
        "FROM KARDEX_RPTOS_DWOR ORDER BY EXISTENCIA_ACTUAL"));
    ASSERT_EQ(k.size(), 2);
    EXPECT_EQ(k[0][0].toLongLong(), taladro);
    EXPECT_EQ(k[0][1].toInt(), 1);
    EXPECT_DOUBLE_EQ(k[0][2].toDouble(), 2);
    EXPECT_EQ(k[0][3].toDouble(), 0);
    EXPECT_EQ(k[0][4].toString(), QStringLiteral("H"));
    EXPECT_EQ(c.Valor(QStringLiteral("SELECT COUNT(*) FROM NIVELES_KEB_RPTOS_DWOR WHERE ID_CAT_RPTOS_DWOR = %1")
                          .arg(taladro))
                  .toInt(),
              1);
    EXPECT_DOUBLE_EQ(c.Valor(QStringLiteral("SELECT MONTO_NACIONAL_MOVIMIENTO FROM MOVIMIENTOS_INVENTARIO")).toDouble(),
                     2 * 850 + 5 * 300);
    // Both serials in stock hang on the drill's line of movement 1.
    const QVariant linea = c.Valor(QStringLiteral("SELECT ID_DETALLE_MOVTOS_INVENT FROM DETALLE_MOVTOS_INVENT "
                                                  "WHERE ID_MOVIMIENTOS_INVENTARIO = 1 AND ID_CAT_RPTOS_DWOR = %1")
                                       .arg(taladro));
    // A null would read as 0 and could equal the line of an unlinked serial, so the test stops
    // here.
    ASSERT_FALSE(linea.isNull());
    const QList<QVariantList> s = c.Filas(QStringLiteral(
        "SELECT ID_MOVIMIENTOS_INVENTARIO, ID_DETALLE_MOVTOS_INVENT, ID_CAT_RPTOS_DWOR FROM SERIES_RPTOS_DWOR"));
    ASSERT_EQ(s.size(), 2);
    for (const QVariantList &r : s) {
        EXPECT_EQ(r[0].toInt(), 1);
        EXPECT_EQ(r[1].toLongLong(), linea.toLongLong());
        EXPECT_EQ(r[2].toLongLong(), taladro);
    }
    // The employee's picture row carries the new employee id.
    const qint64 pedro =
        c.Valor(QStringLiteral("SELECT ID_CAT_EMPLEADOS FROM CAT_EMPLEADOS WHERE NOMBRE_CAT_EMPLEADOS = 'Pedro Ruiz'"))
            .toLongLong();
    const qint64 imagen =
        c.Valor(QStringLiteral("SELECT ID_IMAGENES_CATEMP FROM CAT_EMPLEADOS WHERE ID_CAT_EMPLEADOS = %1").arg(pedro))
            .toLongLong();
    // Both ids are read from the migrated employee, so a list row that still held the old employee
    // id would give a count of 0.
    EXPECT_EQ(c.Valor(QStringLiteral("SELECT COUNT(*) FROM LST_IMAGENES WHERE ID_LTS_IMAGENES = %1 AND ID_IMAGENES = %2")
                          .arg(pedro)
                          .arg(imagen))
                  .toInt(),
              1);
    RevisaFoliosAlMaximo(c, soDWOR1);

    // The target now holds migrated rows, so a second run must be refused and leave the counts as
    // they are.
    EXPECT_FALSE(c.Run.Ejecutar());
    EXPECT_EQ(CuentasDwo(c), migrada);
    EXPECT_TRUE(c.LineasLog().contains(QStringLiteral("La base de datos destino ya contiene datos; no se migra sobre ella.")));
}

// The lambda ends the test names with the engine instead of the bare parameter index.
INSTANTIATE_TEST_SUITE_P(Motores, HerramientasCompleta, ::testing::Values(false, true),
                         [](const auto &i) { return i.param ? "MariaDB" : "Firebird"; });

} // namespace
