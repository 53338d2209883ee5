/*
 * Runs the warehouse voucher service against real databases and checks what it leaves in the
 * tables, then checks as text the SQL it builds for two more engines. The fixture Vales empties
 * the voucher tables before each test and fills the catalogues once per engine; a test then
 * inserts vouchers and lines with Vale, Linea and Liga, calls svr, and reads the rows back through
 * Consulta or Lee. The service and the fixture's own queries share the connection frmDatos, so
 * both see the same transaction. ValesGrabados stands apart: it opens a recording connection of
 * its own and compares statements instead of rows.
 */
#include <QMap>
#include <set>
#include <gtest/gtest.h>
#include "BaseServiciosPrueba.h"
#include "QZError.h"
#include "modConstKEB.h"
#include "modDatosSvrKEBComun.h"

// The module's internal writer, for the tests.
struct TValesPrueba
{
    // pValores needs all seven elements, in the order the writer takes them: unit cost first, to
    // supply third, cancelled fourth, consumed fifth. The values are absolute ones that replace
    // the line's, not amounts to add.
    static bool Cantidades(TdtmModDatosSvrKEBComun &s, int pintAlmacen, int pintCnx, qint64 pintDet, qint64 pintVale,
                           QList<double> pValores, QString &pustError)
    {
        return s.ActualizaCantidadesValeDet(pintAlmacen, pintCnx, pintDet, pintVale, pValores[0], pValores[1],
                                            pValores[2], pValores[3], pValores[4], pValores[5], pValores[6], pustError);
    }
};

namespace {

constexpr int CNX = 3;        // the connection of the test's vouchers
constexpr int PARTE = 10;     // a spare part; a tool of the same id has a kardex row too
constexpr int OTRA_PARTE = 11;

using TFila = QMap<QString, QVariant>;

// Turns a reader's rows into maps keyed by column name, so that the tests don't depend on column
// order. Where two columns of a join share a name, the later one replaces the earlier.
QList<TFila> Filas(const TFilasLector &pFilas)
{
    QList<TFila> res;
    for (const QVariantList &f : pFilas.Filas) {
        TFila m;
        // The names go to upper case because engines differ in the case they report, and every
        // lookup in the tests is written in upper case. A row shorter than the column list gives
        // invalid values, which read as null.
        for (int i = 0; i < pFilas.Columnas.size(); ++i)
            m.insert(pFilas.Columnas.at(i).toUpper(), f.value(i));
        res << m;
    }
    return res;
}

// The parameter is the database engine, so each TEST_P of this fixture runs once per engine. Tests
// may change the voucher tables freely, but what they change in the catalogues would stay for the
// tests that follow on the same engine.
class Vales : public ServiciosBD
{
protected:
    Vales() : ServiciosBD(fKEB) {}
    void SetUp() override
    {
        // A fatal failure in the base set-up only returns from that function; this wrapper makes
        // it end this set-up too, before anything uses the connection.
        ASSERT_NO_FATAL_FAILURE(ServiciosBD::SetUp());
        // The configuration is global to the program, so it goes back to its defaults both here
        // and in TearDown; otherwise values set by one test would reach the next.
        gDatConfKeb3 = TDatConf();
        svr.AsignafrmDatos(&frmDatos);
        // The set lives as long as the process, while gtest builds a new fixture object for each
        // test. insert().second is true only the first time an engine is seen, so the catalogues
        // load once for each of them.
        static std::set<int> catalogos;
        if (catalogos.insert(GetParam()).second)
            Catalogos();
        // Several tests count on empty tables: the first voucher must get id 1, the first folio
        // must be 00001, and the unfiltered queries must see the test's own rows and no others.
        Vacia({QStringLiteral("VALE"), QStringLiteral("VALE_DET"), QStringLiteral("LST_VALE_OTEQU"),
               QStringLiteral("FOLIOS_DOCTO_ALMACEN")});
        // Failures inside the helpers don't leave this function by themselves. This check turns
        // any of them into a fatal one, and gtest then skips the test body instead of running it
        // on half-filled tables.
        ASSERT_FALSE(HasFailure());
    }
    void TearDown() override { gDatConfKeb3 = TDatConf(); }

    // Parts, units, warehouses, kardex rows and connections, once per database.
    void Catalogos()
    {
        Vacia({QStringLiteral("KARDEX_RPTOS_DWOR"), QStringLiteral("CAT_REPUESTOS"),
               QStringLiteral("CAT_UNIDADES_RPTOS_DWOR"), QStringLiteral("CONEXIONES_EXTERNAS"),
               QStringLiteral("CAT_EMPLEADOS")});
        // Warehouse 1 is kept and is not inserted below, though the kardex rows and most vouchers
        // use it; it has to be in the database beforehand. Only warehouse 2 is created here.
        Ejecuta(QStringLiteral("DELETE FROM CAT_ALMACENES WHERE ID_CAT_ALMACENES > 1"));
        Ejecuta(QStringLiteral("INSERT INTO CAT_UNIDADES_RPTOS_DWOR VALUES (1, 'PZA')"));
        for (int parte : {PARTE, OTRA_PARTE})
            Ejecuta(QStringLiteral("INSERT INTO CAT_REPUESTOS (ID_CAT_REPUESTOS, CVE_CAT_REPUESTOS, DESC_CAT_REPUESTOS, "
                                   "ID_CAT_UNIDADES_RPTOS_DWOR) VALUES (:i, :c, :d, 1)"),
                    {parte, QStringLiteral("R%1").arg(parte), QStringLiteral("Repuesto %1").arg(parte)});
        Ejecuta(QStringLiteral("INSERT INTO CAT_ALMACENES (ID_CAT_ALMACENES, CVE_CAT_ALMACENES, DESC_CAT_ALMACENES, "
                               "ALMACEN_ACTIVO) VALUES (2, 'ALM2', 'Segundo', 1)"));
        // The ids run over both loops: 1 and 2 are parts 10 and 11 in warehouse 1, 3 and 4 the
        // same parts in warehouse 2. The stock is 40 plus the id, so each row has a different one,
        // 41 to 45.
        int id = 0;
        for (int almacen : {1, 2})
            for (int parte : {PARTE, OTRA_PARTE})
                Kardex(++id, parte, almacen, QStringLiteral("R"));
        // A second kardex row for part 10 in warehouse 1, of the other catalogue type. A join that
        // matched on part and warehouse alone would return that part's lines twice, which the
        // counts in LineasDelVale would show.
        Kardex(++id, PARTE, 1, QStringLiteral("H"));
        // Three of these values are looked for later: the id as CNX, the database name planta.fdb
        // as the origin of a voucher, and the key QZ-PLANTA in GetIdConexionesExt.
        Ejecuta(QStringLiteral("INSERT INTO CONEXIONES_EXTERNAS (ID_CONEXIONES_EXTERNAS, DESC_CONEXIONES_EXTERNAS, "
                               "NOMBRE_BD_CONEXIONES, CONSUME_KEB, CALC_ABASTECIMIENTO_KEB, CLAVE_UNICA_BD) "
                               "VALUES (:i, 'Planta', 'planta.fdb', 1, 0, 'QZ-PLANTA')"),
                {CNX});
        // The name is what ties a voucher to its employee: ListaDeVales writes the same text into
        // CONCATENA_MO and expects the job title of this row back.
        Ejecuta(QStringLiteral("INSERT INTO CAT_EMPLEADOS (ID_CAT_EMPLEADOS, CVE_CAT_EMPLEADOS, CONCATENA_CAT_EMPLEADOS, "
                               "PUESTO_CAT_EMPLEADOS, ID_CONEXIONES_EXTERNAS) VALUES (1, 'E1', 'Ana Ruiz', 'Mecánica', :c)"),
                {CNX});
    }
    void Kardex(int pintId, int pintParte, int pintAlmacen, const QString &pustTipo)
    {
        Ejecuta(QStringLiteral("INSERT INTO KARDEX_RPTOS_DWOR (ID_KARDEX_RPTOS_DWOR, ID_CAT_RPTOS_DWOR, ID_CAT_ALMACENES, "
                               "FECHA_INICIAL, CANTIDAD_ENTRADA, COSTOT_SAL_PROM, EXISTENCIA_ACTUAL, TIPO_CATALOGO) "
                               "VALUES (:i, :p, :a, :f, 0, 0, :e, :t)"),
                {pintId, pintParte, pintAlmacen, QDateTime(QDate(2024, 3, 1), QTime(0, 0)), 40 + pintId, pustTipo});
    }

    // Inserts a voucher header with folio V plus its id and a consumed percentage of 0. The same
    // id may be used again with another warehouse, as the tests on warehouse -1 do. A type or name
    // left out is an invalid QVariant and is stored as null.
    void Vale(int pintId, int pintEstatus, int pintCnx = CNX, int pintAlmacen = 1, const QVariant &pTipo = {},
              const QVariant &pMO = {})
    {
        Ejecuta(QStringLiteral("INSERT INTO VALE (ID_VALE, ID_CONEXIONES_EXTERNAS, ID_CAT_ALMACENES, VALE_PORCENT_CSM, "
                               "ID_SIS_VALE_STAT_SRT, FOLIO, TIPO_VALE, CONCATENA_MO) VALUES (:v, :c, :a, 0, :e, :f, :t, :m)"),
                {pintId, pintCnx, pintAlmacen, pintEstatus, QStringLiteral("V%1").arg(pintId), pTipo, pMO});
    }
    struct TLinea
    {
        int det, vale, parte;
        double pedida, surtida, costo;
        QVariant consumo = 0, devol = 0, xconsumir = QVariant(), cancela = QVariant(), folioOT = QVariant();
        int cnx = CNX, almacen = 1;
    };
    // To supply: ordered - supplied; to consume: supplied - consumed - returned unless given.
    void Linea(const TLinea &l)
    {
        // isValid tells a quantity not given from a given 0. For {2, 2, OTRA_PARTE, 10, 5, 4, 3,
        // 1} nothing is given, so 5 supplied - 3 consumed - 1 returned leaves 1 to consume.
        const QVariant xconsumir =
            l.xconsumir.isValid() ? l.xconsumir : QVariant(l.surtida - l.consumo.toDouble() - l.devol.toDouble());
        // The values are bound in the order of the columns, where the cost comes before the
        // ordered quantity, while TLinea has it after the supplied one. The quantity to supply
        // ignores a cancelled quantity that the test gives.
        Ejecuta(QStringLiteral("INSERT INTO VALE_DET (ID_VALE_DET, ID_VALE, ID_CONEXIONES_EXTERNAS, ID_CAT_ALMACENES, "
                               "ID_CAT_REPUESTOS, COSTO_UNI_VALE_DET, CANT_PEDIDA_VALE_DET, CANT_SURTIDA_VALE_DET, "
                               "CANT_CANCELA_VALE_DET, CANT_XSURTIR_VALE_DET, CANT_CONSUMO_VALE_DET, CANT_DEVOL_VALE_DET, "
                               "CANT_XCONSUMIR_VALE_DET, FOLIO_OT) "
                               "VALUES (:d, :v, :c, :a, :p, :u, :o, :s, :x, :xs, :co, :de, :xc, :f)"),
                {l.det, l.vale, l.cnx, l.almacen, l.parte, l.costo, l.pedida, l.surtida, l.cancela,
                 l.pedida - l.surtida, l.consumo, l.devol, xconsumir, l.folioOT});
    }
    // Links a voucher to an id of the given type, 1 being a work order. The warehouse is fixed at
    // 1; a test that needs a link in another warehouse inserts it itself. Nothing here requires
    // the voucher to exist, which LigasYEstatus uses.
    void Liga(int pintVale, int pintId, int pintTipo = 1, int pintCnx = CNX)
    {
        Ejecuta(QStringLiteral("INSERT INTO LST_VALE_OTEQU VALUES (:v, :c, 1, :i, :t)"), {pintVale, pintCnx, pintId, pintTipo});
    }

    // A query that fails is reported with its text but doesn't stop the test: the caller gets an
    // empty list. Where a later step indexes the rows, the test therefore asserts the size first.
    QList<TFila> Consulta(const QString &pustSQL)
    {
        QString error;
        TDBXReaderPtr r = frmDatos.SelecSQL(pustSQL, error);
        EXPECT_TRUE(error.isEmpty() && r) << pustSQL.toStdString() << ": " << error.toStdString();
        return r ? Filas(LeeFilasLector(*r)) : QList<TFila>();
    }
    // The line's row of VALE_DET.
    TFila Det(int pintDet, int pintVale)
    {
        // Connection and warehouse are not in the condition, so a voucher id that exists in two
        // warehouses needs a query of its own. With no match the result is an empty map, whose
        // values read as null and as 0.
        const QList<TFila> f = Consulta(
            QStringLiteral("SELECT * FROM VALE_DET WHERE ID_VALE_DET = %1 AND ID_VALE = %2").arg(pintDet).arg(pintVale));
        return f.value(0);
    }
    TFila Cabecera(int pintVale)
    {
        return Consulta(QStringLiteral("SELECT * FROM VALE WHERE ID_VALE = %1").arg(pintVale)).value(0);
    }
    // A reader's rows; none with the error in pustError.
    QList<TFila> Lee(TDBXReaderPtr pLector, const QString &pustError)
    {
        EXPECT_TRUE(pustError.isEmpty()) << pustError.toStdString();
        return pLector ? Filas(LeeFilasLector(*pLector)) : QList<TFila>();
    }

    TdtmModDatosSvrKEBComun svr;
};

// Null converts to 0, so an expectation through D can't tell the two apart; where the difference
// matters, the tests check isNull instead.
double D(const QVariant &v) { return v.toDouble(); }

TEST_P(Vales, AltaConFolioNuevoYSinFolio)
{
    // Line a mixes real values with the -1 and the empty text that stand for no value; b is a copy
    // of it with another line id and part, and a route.
    TDetalleVales a;
    a.intIdValeDet = 1;
    a.intIdCatRpto = PARTE;
    a.intIdOTMaster = 77;
    a.intIdEquPlanAct = -1;
    // Larger than 2147483647, the top of a 32-bit integer, so the equipment id survives only if it
    // stays 64 bits wide from here to the column and back.
    a.intIdEquH = 5000000001LL;
    a.intIdEquActH = -1;
    a.floatCostoUni = 12.5;
    a.floatCantPedida = 3;
    a.floatCantSurtida = 0;
    a.floatCantCancela = -1;
    a.floatCantXSurtir = 3;
    a.ustFolioOT = QStringLiteral("OT-77");
    a.ustCentroCosto = QString();
    a.intEsPreventivo = 1;
    TDetalleVales b = a;
    b.intIdValeDet = 2;
    b.intIdCatRpto = OTRA_PARTE;
    b.ustRuta = QStringLiteral("Planta/Línea 2");
    qint64 id = 0;
    QString error;
    const TDateTime fecha = QDateATDateTime(QDate(2024, 3, 4));
    // The second link has id -1, meaning no work order, and must not give a row: of the two links
    // passed, only the one to 77 is expected in LST_VALE_OTEQU.
    ASSERT_TRUE(svr.InsertaValeQZ(CNX, 2, 0, 2, 0, QStringLiteral("ALM2"), QStringLiteral("Ana Ruiz"), {}, fecha, {a, b},
                                  {TLstValeOTEqu{77, 1}, TLstValeOTEqu{-1, 1}}, id, error))
        << error.toStdString();
    EXPECT_EQ(id, 1);
    const TFila v = Cabecera(1);
    // The folio table was empty for warehouse 2, so numbering starts at 1, padded to five digits.
    // The counter read further down must then hold 1, the last number used.
    EXPECT_EQ(v.value("FOLIO").toString(), QStringLiteral("00001"));
    EXPECT_EQ(v.value("ID_CAT_ALMACENES").toInt(), 2);
    EXPECT_EQ(v.value("ID_SIS_VALE_STAT_SRT").toInt(), 2);
    EXPECT_EQ(v.value("FC_VALE").toDate(), QDate(2024, 3, 4));
    EXPECT_EQ(v.value("CONCATENA_MO").toString(), QStringLiteral("Ana Ruiz"));
    EXPECT_TRUE(v.value("TIPO_VALE").isNull());
    const QList<TFila> lineas = Consulta(QStringLiteral("SELECT * FROM VALE_DET ORDER BY ID_VALE_DET"));
    ASSERT_EQ(lineas.size(), 2);
    const TFila &l = lineas[0];
    EXPECT_EQ(l.value("ID_VALE").toInt(), 1);
    EXPECT_EQ(l.value("ID_CAT_ALMACENES").toInt(), 2);
    EXPECT_EQ(l.value("ID_OT_MASTER").toInt(), 77);
    EXPECT_EQ(l.value("ID_EQUIPO_H").toLongLong(), 5000000001LL);
    EXPECT_DOUBLE_EQ(D(l.value("COSTO_UNI_VALE_DET")), 12.5);
    EXPECT_EQ(l.value("FOLIO_OT").toString(), QStringLiteral("OT-77"));
    EXPECT_EQ(l.value("ES_PREVENTIVO").toInt(), 1);
    // -1 numbers and empty texts as null.
    for (const char *c : {"ID_EQU_PLAN_ACT", "ID_EQU_ACTIV_H", "CANT_CANCELA_VALE_DET", "CC", "RUTA"})
        EXPECT_TRUE(l.value(c).isNull()) << c;
    EXPECT_EQ(lineas[1].value("RUTA").toString(), QStringLiteral("Planta/Línea 2"));
    const QList<TFila> lista = Consulta(QStringLiteral("SELECT * FROM LST_VALE_OTEQU"));
    ASSERT_EQ(lista.size(), 1);
    EXPECT_EQ(lista[0].value("ID_LST_VALE_OTEQU").toInt(), 77);
    EXPECT_EQ(Consulta(QStringLiteral("SELECT ACTUAL_FOLIOS_DOCTO_ALMACEN FROM FOLIOS_DOCTO_ALMACEN WHERE "
                                      "ID_SIS_TIPOS_FOLIO = 4 AND ID_CAT_ALMACENES = 2"))
                  .value(0)
                  .value("ACTUAL_FOLIOS_DOCTO_ALMACEN")
                  .toInt(),
              1);

    // Replacing the lines: one left.
    b.floatCantPedida = 9;
    ASSERT_TRUE(svr.ActualizaDetalleValeQZ(1, CNX, 2, {b}, error)) << error.toStdString();
    const QList<TFila> nuevas = Consulta(QStringLiteral("SELECT * FROM VALE_DET"));
    ASSERT_EQ(nuevas.size(), 1);
    EXPECT_DOUBLE_EQ(D(nuevas[0].value("CANT_PEDIDA_VALE_DET")), 9);

    // A later step that fails leaves no id: two lines with one line id.
    svr.IniciaTransaccion();
    // Both lines carry id 1, so the second can only fail after the voucher has begun to be
    // written. The test opens and ends the transaction itself, so that the remains of this voucher
    // are discarded.
    EXPECT_FALSE(svr.InsertaValeQZ(CNX, 2, 0, 2, 0, {}, {}, {}, fecha, {a, a}, {}, id, error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(id, -1);
    svr.TerminaTransaccion(false);

    // Set to a value other than -1 first, so that the -1 expected below must come from this call
    // and not from the failed one before it. Warehouse 1 has no folio row, as only warehouse 2 got
    // one above.
    id = 0;
    EXPECT_FALSE(svr.InsertaValeEmpleado(CNX, 1, 0, 2, 0, {}, {}, {}, fecha, {a}, error, id));
    EXPECT_EQ(error, QStringLiteral("No existen folios de documentos para el almacén."));
    EXPECT_EQ(id, -1);
    EXPECT_TRUE(Consulta(QStringLiteral("SELECT * FROM VALE WHERE ID_CAT_ALMACENES = 1")).isEmpty());
}

TEST_P(Vales, Cantidades)
{
    QString error;
    // Supply spread over two lines of the part; the cost weighs what each took.
    Vale(1, 2);
    Linea({1, 1, PARTE, 10, 4, 7});
    Linea({2, 1, PARTE, 5, 0, 0});
    Linea({3, 1, OTRA_PARTE, 5, 0, 0});
    ASSERT_TRUE(svr.ActualizaSurtirDetVale(1, PARTE, 1, CNX, 8, 80, error)) << error.toStdString();
    TFila l = Det(1, 1);
    EXPECT_DOUBLE_EQ(D(l.value("CANT_SURTIDA_VALE_DET")), 10);
    EXPECT_DOUBLE_EQ(D(l.value("CANT_XSURTIR_VALE_DET")), 0);
    EXPECT_DOUBLE_EQ(D(l.value("CANT_XCONSUMIR_VALE_DET")), 10);
    EXPECT_NEAR(D(l.value("COSTO_UNI_VALE_DET")), 8.8, 1e-4);
    l = Det(2, 1);
    EXPECT_DOUBLE_EQ(D(l.value("CANT_SURTIDA_VALE_DET")), 2);
    EXPECT_DOUBLE_EQ(D(l.value("CANT_XSURTIR_VALE_DET")), 3);
    EXPECT_NEAR(D(l.value("COSTO_UNI_VALE_DET")), 10, 1e-4);
    EXPECT_DOUBLE_EQ(D(Det(3, 1).value("CANT_SURTIDA_VALE_DET")), 0);

    // All of q to one line; what the line recorded before stays.
    Vale(2, 3);
    Linea({1, 2, PARTE, 5, 2, 8});
    Linea({2, 2, OTRA_PARTE, 10, 5, 4, 3, 1});
    // The 3 pieces worth 30 join 2 at cost 8: (2 x 8 + 3 x 10) / 5 = 9.2.
    ASSERT_TRUE(svr.ActualizaSurtirDetVale(2, PARTE, 1, CNX, 3, 30, error)) << error.toStdString();
    EXPECT_NEAR(D(Det(1, 2).value("COSTO_UNI_VALE_DET")), 9.2, 1e-4);
    // Supplying 2 more raises the supplied quantity from 5 to 7, and to consume becomes 7 - 3 - 1
    // = 3. Consumed, returned and the null cancelled quantity must come out as they went in, since
    // the supply rewrites the line without having been given them.
    ASSERT_TRUE(svr.ActualizaSurtirDetVale(2, OTRA_PARTE, 1, CNX, 2, 8, error)) << error.toStdString();
    l = Det(2, 2);
    EXPECT_DOUBLE_EQ(D(l.value("CANT_CONSUMO_VALE_DET")), 3);
    EXPECT_DOUBLE_EQ(D(l.value("CANT_DEVOL_VALE_DET")), 1);
    EXPECT_TRUE(l.value("CANT_CANCELA_VALE_DET").isNull());
    EXPECT_DOUBLE_EQ(D(l.value("CANT_SURTIDA_VALE_DET")), 7);
    EXPECT_DOUBLE_EQ(D(l.value("CANT_XCONSUMIR_VALE_DET")), 3);

    // Warehouse and connection -1: the line's own key is written.
    Vale(8, 2, CNX, 2);
    TLinea otra{1, 8, PARTE, 3, 0, 0};
    otra.almacen = 2;
    Linea(otra);
    // 3 pieces worth 6 cost 2 each. The -1 values widen the search for lines only; written into
    // the update as they are, they would match no row.
    ASSERT_TRUE(svr.ActualizaSurtirDetVale(8, PARTE, -1, -1, 3, 6, error)) << error.toStdString();
    EXPECT_DOUBLE_EQ(D(Det(1, 8).value("CANT_SURTIDA_VALE_DET")), 3);
    EXPECT_NEAR(D(Det(1, 8).value("COSTO_UNI_VALE_DET")), 2, 1e-4);

    // Returns: 3 of the first line, 2 of the next.
    Vale(3, 4);
    Linea({1, 3, PARTE, 3, 3, 1});
    Linea({2, 3, PARTE, 4, 4, 1});
    ASSERT_TRUE(svr.ActualizaDevolDetVale(3, PARTE, 1, CNX, 5, error)) << error.toStdString();
    EXPECT_DOUBLE_EQ(D(Det(1, 3).value("CANT_DEVOL_VALE_DET")), 3);
    EXPECT_DOUBLE_EQ(D(Det(1, 3).value("CANT_XCONSUMIR_VALE_DET")), 0);
    EXPECT_DOUBLE_EQ(D(Det(2, 3).value("CANT_DEVOL_VALE_DET")), 2);
    EXPECT_DOUBLE_EQ(D(Det(2, 3).value("CANT_XCONSUMIR_VALE_DET")), 2);

    // A supply document taken back: 2 from the first line, 2 from the next.
    Vale(4, 3);
    Linea({1, 4, PARTE, 5, 2, 1});
    Linea({2, 4, PARTE, 5, 5, 1});
    ASSERT_TRUE(svr.ActualizaCancelaDoctoSurteVale(4, PARTE, 1, CNX, 4, error)) << error.toStdString();
    l = Det(1, 4);
    EXPECT_DOUBLE_EQ(D(l.value("CANT_SURTIDA_VALE_DET")), 0);
    EXPECT_DOUBLE_EQ(D(l.value("CANT_XSURTIR_VALE_DET")), 5);
    EXPECT_DOUBLE_EQ(D(l.value("CANT_XCONSUMIR_VALE_DET")), 0);
    EXPECT_DOUBLE_EQ(D(Det(2, 4).value("CANT_SURTIDA_VALE_DET")), 3);

    // Cancel, close and reopen, consumption.
    Vale(5, 3);
    Linea({1, 5, PARTE, 10, 6, 1});
    // What was still to supply, 10 - 6 = 4, moves to the cancelled quantity, so to supply ends at
    // 0, and the voucher goes to status 5.
    ASSERT_TRUE(svr.CancelaValeQZ(5, CNX, error, 1)) << error.toStdString();
    EXPECT_DOUBLE_EQ(D(Det(1, 5).value("CANT_CANCELA_VALE_DET")), 4);
    EXPECT_DOUBLE_EQ(D(Det(1, 5).value("CANT_XSURTIR_VALE_DET")), 0);
    EXPECT_EQ(Cabecera(5).value("ID_SIS_VALE_STAT_SRT").toInt(), 5);

    Vale(6, 4);
    // 6 supplied, 4 consumed and 1 returned leave 1 to consume. Closing moves that 1 to the not
    // consumed quantity and sets status 7; reopening moves it back, leaves null in its place and
    // returns to status 4.
    Linea({1, 6, PARTE, 6, 6, 1, 4, 1});
    ASSERT_TRUE(svr.CerrarValeQZ(6, CNX, error, 1)) << error.toStdString();
    EXPECT_DOUBLE_EQ(D(Det(1, 6).value("CANT_SINCONSUMIR_VALE_DET")), 1);
    EXPECT_DOUBLE_EQ(D(Det(1, 6).value("CANT_XCONSUMIR_VALE_DET")), 0);
    EXPECT_EQ(Cabecera(6).value("ID_SIS_VALE_STAT_SRT").toInt(), 7);
    ASSERT_TRUE(svr.ReabrirValeQZ(6, CNX, error, 1)) << error.toStdString();
    EXPECT_DOUBLE_EQ(D(Det(1, 6).value("CANT_XCONSUMIR_VALE_DET")), 1);
    EXPECT_TRUE(Det(1, 6).value("CANT_SINCONSUMIR_VALE_DET").isNull());
    EXPECT_EQ(Cabecera(6).value("ID_SIS_VALE_STAT_SRT").toInt(), 4);

    Vale(7, 4);
    Linea({1, 7, PARTE, 6, 6, 1});
    Linea({2, 7, OTRA_PARTE, 6, 6, 1});
    TDetalleVales c;
    c.intIdValeDet = 1;
    c.floatCantConsumo = 4;
    c.ustCentroCosto = QStringLiteral("CC-9");
    ASSERT_TRUE(svr.ActualizaDetalleValeCantConsumo(-1, 7, CNX, 67, {c}, error, 1)) << error.toStdString();
    l = Det(1, 7);
    EXPECT_DOUBLE_EQ(D(l.value("CANT_CONSUMO_VALE_DET")), 4);
    EXPECT_DOUBLE_EQ(D(l.value("CANT_XCONSUMIR_VALE_DET")), 2);
    EXPECT_EQ(l.value("CC").toString(), QStringLiteral("CC-9"));
    EXPECT_DOUBLE_EQ(D(Det(2, 7).value("CANT_XCONSUMIR_VALE_DET")), 6);
    EXPECT_EQ(Cabecera(7).value("VALE_PORCENT_CSM").toInt(), 67);
}

// A quantity the lines cannot take is refused whole: no line is written.
TEST_P(Vales, RepartosQueNoCaben)
{
    QString error;
    // The four quantities come in the order supplied, consumed, returned, to consume, which is how
    // the expected lists below are to be read. They can be compared exactly because all the
    // amounts are whole numbers.
    auto cantidades = [&](int pintDet, int pintVale) {
        const TFila l = Det(pintDet, pintVale);
        return QList<double>{D(l.value("CANT_SURTIDA_VALE_DET")), D(l.value("CANT_CONSUMO_VALE_DET")),
                             D(l.value("CANT_DEVOL_VALE_DET")), D(l.value("CANT_XCONSUMIR_VALE_DET"))};
    };
    // Supplied 10, consumed 2: 8 to consume take two returns, then no more.
    Vale(1, 4);
    Linea({1, 1, PARTE, 10, 10, 1, 2});
    ASSERT_TRUE(svr.ActualizaDevolDetVale(1, PARTE, 1, CNX, 5, error)) << error.toStdString();
    EXPECT_EQ(cantidades(1, 1), (QList<double>{10, 2, 5, 3}));
    ASSERT_TRUE(svr.ActualizaDevolDetVale(1, PARTE, 1, CNX, 3, error)) << error.toStdString();
    EXPECT_EQ(cantidades(1, 1), (QList<double>{10, 2, 8, 0}));
    // The two returns used up the 8, so even 1 more has no line to go to. The message names the
    // quantity, the part and how much the lines could still take, here 0.
    EXPECT_FALSE(svr.ActualizaDevolDetVale(1, PARTE, 1, CNX, 1, error));
    EXPECT_EQ(error, QStringLiteral("La cantidad 1 de la parte 10 no cabe en las líneas del vale, que toman 0."));
    EXPECT_EQ(cantidades(1, 1), (QList<double>{10, 2, 8, 0}));

    // Ordered 5, the part's only line: supplying 8 writes nothing.
    Vale(2, 2);
    Linea({1, 2, PARTE, 5, 0, 0});
    EXPECT_FALSE(svr.ActualizaSurtirDetVale(2, PARTE, 1, CNX, 8, 80, error));
    EXPECT_EQ(error, QStringLiteral("La cantidad 8 de la parte 10 no cabe en las líneas del vale, que toman 5."));
    EXPECT_EQ(cantidades(1, 2), (QList<double>{0, 0, 0, 0}));
    EXPECT_DOUBLE_EQ(D(Det(1, 2).value("CANT_XSURTIR_VALE_DET")), 5);
    // Two lines that take 11 of 12: not even the first is written.
    Vale(3, 3);
    Linea({1, 3, PARTE, 10, 4, 7});
    Linea({2, 3, PARTE, 5, 0, 0});
    EXPECT_FALSE(svr.ActualizaSurtirDetVale(3, PARTE, 1, CNX, 12, 120, error));
    EXPECT_EQ(error, QStringLiteral("La cantidad 12 de la parte 10 no cabe en las líneas del vale, que toman 11."));
    EXPECT_EQ(cantidades(1, 3), (QList<double>{4, 0, 0, 4}));
    EXPECT_EQ(cantidades(2, 3), (QList<double>{0, 0, 0, 0}));
    // Taking back more than the lines were supplied.
    EXPECT_FALSE(svr.ActualizaCancelaDoctoSurteVale(3, PARTE, 1, CNX, 5, error));
    EXPECT_EQ(error, QStringLiteral("La cantidad 5 de la parte 10 no cabe en las líneas del vale, que toman 4."));
    EXPECT_EQ(cantidades(1, 3), (QList<double>{4, 0, 0, 4}));
}

// To consume = supplied - consumed - returned, whatever came first.
TEST_P(Vales, ConsumoYDevolucionSeDescuentan)
{
    QString error;
    auto consume = [&](int pintVale, double pdblCantidad) {
        TDetalleVales c;
        c.intIdValeDet = 1;
        c.floatCantConsumo = pdblCantidad;
        return svr.ActualizaDetalleValeCantConsumo(-1, pintVale, CNX, 50, {c}, error, 1);
    };
    auto linea = [&](int pintVale) {
        const TFila l = Det(1, pintVale);
        return QList<double>{D(l.value("CANT_CONSUMO_VALE_DET")), D(l.value("CANT_DEVOL_VALE_DET")),
                             D(l.value("CANT_XCONSUMIR_VALE_DET"))};
    };
    Vale(1, 4);
    Linea({1, 1, PARTE, 6, 6, 1, 0, 2});
    // The line starts with 2 of its 6 returned, so 4 are left and consuming 4 must end at 0. A
    // calculation that forgot the returns, 6 - 4, would leave 2.
    ASSERT_TRUE(consume(1, 4)) << error.toStdString();
    EXPECT_EQ(linea(1), (QList<double>{4, 2, 0}));

    // Return, consume, return: the second return finds 1 left.
    Vale(2, 4);
    Linea({1, 2, PARTE, 6, 6, 1});
    // To consume goes 6, then 5 after the return and 1 after consuming 4. Returning 2 is refused
    // and changes nothing; returning 1 still fits and ends at 0.
    ASSERT_TRUE(svr.ActualizaDevolDetVale(2, PARTE, 1, CNX, 1, error)) << error.toStdString();
    ASSERT_TRUE(consume(2, 4)) << error.toStdString();
    EXPECT_EQ(linea(2), (QList<double>{4, 1, 1}));
    EXPECT_FALSE(svr.ActualizaDevolDetVale(2, PARTE, 1, CNX, 2, error));
    EXPECT_EQ(linea(2), (QList<double>{4, 1, 1}));
    ASSERT_TRUE(svr.ActualizaDevolDetVale(2, PARTE, 1, CNX, 1, error)) << error.toStdString();
    EXPECT_EQ(linea(2), (QList<double>{4, 2, 0}));

    // More than is left: refused, nothing written, the voucher's percentage neither.
    Vale(3, 4);
    Linea({1, 3, PARTE, 6, 6, 1, 0, 2});
    // 6 supplied less 2 returned leave 4, so 5 is one too many. The percentage belongs to the
    // header, a different table from the line, and must be held back as well.
    EXPECT_FALSE(consume(3, 5));
    EXPECT_EQ(error, QStringLiteral("El consumo 5 de la línea 1 del vale es mayor que lo que queda por consumir: 6 "
                                    "surtido, 2 devuelto."));
    EXPECT_EQ(linea(3), (QList<double>{0, 2, 4}));
    EXPECT_EQ(Cabecera(3).value("VALE_PORCENT_CSM").toInt(), 0);
}

// Status 4 cancels what is pending; with warehouse -1 in every warehouse.
TEST_P(Vales, SurtidoYEstatusEnCualquierAlmacen)
{
    QString error;
    Vale(1, 3);
    Linea({1, 1, PARTE, 10, 6, 1});
    // Marking the voucher as supplied gives up the rest of the order: 10 - 6 = 4 becomes
    // cancelled, and the status is 4.
    ASSERT_TRUE(svr.SurtirValeQZ(1, CNX, error, 1)) << error.toStdString();
    EXPECT_DOUBLE_EQ(D(Det(1, 1).value("CANT_CANCELA_VALE_DET")), 4);
    EXPECT_EQ(Cabecera(1).value("ID_SIS_VALE_STAT_SRT").toInt(), 4);

    Vale(2, 3, CNX, 1);
    Vale(2, 3, CNX, 2);
    Linea({1, 2, PARTE, 10, 6, 1});
    TLinea otra{1, 2, PARTE, 8, 2, 1};
    otra.almacen = 2;
    Linea(otra);
    // Each line must cancel its own remainder, 10 - 6 = 4 in warehouse 1 and 8 - 2 = 6 in
    // warehouse 2, and both headers must reach status 4.
    ASSERT_TRUE(svr.ActualizaStatusSolicitudVale(2, CNX, 4, error, -1)) << error.toStdString();
    const QList<TFila> f = Consulta(QStringLiteral(
        "SELECT CANT_CANCELA_VALE_DET FROM VALE_DET WHERE ID_VALE = 2 ORDER BY ID_CAT_ALMACENES"));
    ASSERT_EQ(f.size(), 2);
    EXPECT_DOUBLE_EQ(D(f[0].value("CANT_CANCELA_VALE_DET")), 4);
    EXPECT_DOUBLE_EQ(D(f[1].value("CANT_CANCELA_VALE_DET")), 6);
    for (const TFila &v : Consulta(QStringLiteral("SELECT ID_SIS_VALE_STAT_SRT FROM VALE WHERE ID_VALE = 2")))
        EXPECT_EQ(v.value("ID_SIS_VALE_STAT_SRT").toInt(), 4);

    // One column of the voucher, in every warehouse with -1.
    ASSERT_TRUE(svr.ActualizaVale(2, CNX, QStringLiteral("FOLIO"), QStringLiteral("V-9"), ftWideString, error, 2))
        << error.toStdString();
    EXPECT_EQ(Consulta(QStringLiteral("SELECT FOLIO FROM VALE WHERE ID_VALE = 2 AND ID_CAT_ALMACENES = 2"))
                  .value(0)
                  .value("FOLIO")
                  .toString(),
              QStringLiteral("V-9"));
    // With -1 the update covers both headers of the voucher, so two rows are expected to carry the
    // mark.
    ASSERT_TRUE(svr.ActualizaVale(2, CNX, QStringLiteral("ES_IMPRESA"), 1, ftSmallint, error, -1)) << error.toStdString();
    EXPECT_EQ(Consulta(QStringLiteral("SELECT ID_VALE FROM VALE WHERE ES_IMPRESA = 1")).size(), 2);
}

TEST_P(Vales, Fallas)
{
    QString error;
    Vale(1, 3);
    Linea({1, 1, PARTE, 10, 6, 1});
    Linea({2, 1, PARTE, 10, 0, 1});

    // An own transaction rolls back what its first step did.
    frmDatos.FallaEnesima(QStringLiteral("^UPDATE VALE SET"), 1, QStringLiteral("estatus roto"));
    // The pattern matches the header update and not the one of the lines, whose table name goes on
    // after VALE. The lines are thus already changed when the header fails, and the null cancelled
    // quantity and the 4 to supply below show that this was undone.
    EXPECT_FALSE(svr.CancelaValeQZ(1, CNX, error, 1));
    EXPECT_EQ(error, QStringLiteral("estatus roto"));
    EXPECT_TRUE(Det(1, 1).value("CANT_CANCELA_VALE_DET").isNull());
    EXPECT_DOUBLE_EQ(D(Det(1, 1).value("CANT_XSURTIR_VALE_DET")), 4);
    EXPECT_EQ(Cabecera(1).value("ID_SIS_VALE_STAT_SRT").toInt(), 3);
    // The service must also close the transaction it opened; one left open would make the next
    // operation that needs its own be refused.
    EXPECT_FALSE(frmDatos.EnTransaccion());

    // Inside the caller's transaction: refused, the transaction and the program go on.
    bool terminado = false;
    frmDatos.AsignaTerminaPrograma([&] { terminado = true; });
    svr.IniciaTransaccion();
    // This call can run inside a transaction that is already open, while closing the voucher
    // insists on starting one. After the refusal the caller's transaction is still usable:
    // committing it keeps the 50, and the status stays at 3.
    ASSERT_TRUE(svr.ActualizaPorcentConsumo(1, CNX, 50, error, 1)) << error.toStdString();
    EXPECT_FALSE(svr.CerrarValeQZ(1, CNX, error, 1));
    EXPECT_EQ(error, QStringLiteral("La operación usa una transacción propia y ya hay una abierta en la conexión; no se "
                                    "hizo ningún cambio."));
    EXPECT_FALSE(terminado);
    EXPECT_TRUE(frmDatos.EnTransaccion());
    svr.TerminaTransaccion(true);
    EXPECT_EQ(Cabecera(1).value("VALE_PORCENT_CSM").toInt(), 50);
    EXPECT_EQ(Cabecera(1).value("ID_SIS_VALE_STAT_SRT").toInt(), 3);

    // A failed line write during supply fails the supply with its text.
    frmDatos.FallaEnesima(QStringLiteral("^UPDATE VALE_DET"), 2, QStringLiteral("linea rota"));
    EXPECT_FALSE(svr.ActualizaSurtirDetVale(1, PARTE, 1, CNX, 8, 8, error));
    EXPECT_EQ(error, QStringLiteral("linea rota"));
    EXPECT_DOUBLE_EQ(D(Det(2, 1).value("CANT_SURTIDA_VALE_DET")), 0);
    frmDatos.FallaEnesima(QStringLiteral("^UPDATE VALE_DET"), 1, QStringLiteral("devolucion rota"));
    EXPECT_FALSE(svr.ActualizaDevolDetVale(1, PARTE, 1, CNX, 1, error));
    EXPECT_EQ(error, QStringLiteral("devolucion rota"));
    frmDatos.FallaEnesima(QStringLiteral("^UPDATE VALE_DET"), 1, QStringLiteral("resta rota"));
    EXPECT_FALSE(svr.ActualizaCancelaDoctoSurteVale(1, PARTE, 1, CNX, 1, error));
    EXPECT_EQ(error, QStringLiteral("resta rota"));

    // A column name that is not a column of VALE runs nothing.
    frmDatos.ActivaTraza();
    // Clearing the record right before the call means that any statement found afterwards was sent
    // by it.
    frmDatos.LimpiaGrabacion();
    // A column name can't be bound as a parameter and has to go into the statement as text. It is
    // therefore checked against the columns of VALE first; this one would have changed two columns
    // at once.
    EXPECT_FALSE(svr.ActualizaVale(1, CNX, QStringLiteral("FOLIO = 'x', ID_VALE"), 5, ftInteger, error, 1));
    EXPECT_EQ(error, QStringLiteral("\"FOLIO = 'x', ID_VALE\" no es una columna de la tabla VALE."));
    EXPECT_TRUE(frmDatos.TextosGrabados().isEmpty()) << frmDatos.TextosGrabados().join('\n').toStdString();
    frmDatos.ActivaTraza(false);

    EXPECT_EQ(svr.GetIdConexionesExt(QStringLiteral("QZ-PLANTA"), error), CNX);
    // error still held the refusal of the column name, so an empty text here shows that a
    // successful call clears it.
    EXPECT_EQ(error, QString());
    // A key that isn't among the connections doesn't return a special id: it throws, and error
    // receives the same text as the exception. The quote in the key would end a text constant if
    // it were pasted into the SQL.
    EXPECT_EQ(MensajeExcepcion([&] { svr.GetIdConexionesExt(QStringLiteral("O'tra"), error); }),
              QStringLiteral("Se encontro un error en la liga de QZ"));
    EXPECT_EQ(error, QStringLiteral("Se encontro un error en la liga de QZ"));
}

TEST_P(Vales, CantidadesAbsolutasDeUnaLinea)
{
    Vale(1, 3);
    // The last two values are 6 to consume and 2 cancelled. The cancelled quantity has to start
    // with a number, so that the null checked below can only come from the -1 in the next call.
    Linea({1, 1, PARTE, 10, 6, 1, 0, 0, 6, 2});
    QString error;
    ASSERT_TRUE(TValesPrueba::Cantidades(svr, 1, CNX, 1, 1, {2.5, 7, 3, -1, 1, 0, 6}, error)) << error.toStdString();
    const TFila l = Det(1, 1);
    EXPECT_TRUE(l.value("CANT_CANCELA_VALE_DET").isNull());
    EXPECT_DOUBLE_EQ(D(l.value("COSTO_UNI_VALE_DET")), 2.5);
    EXPECT_DOUBLE_EQ(D(l.value("CANT_XSURTIR_VALE_DET")), 3);
    EXPECT_DOUBLE_EQ(D(l.value("CANT_CONSUMO_VALE_DET")), 1);
    ASSERT_TRUE(TValesPrueba::Cantidades(svr, 1, CNX, 9, 1, {1, 1, 1, 1, 1, 1, 1}, error)) << error.toStdString();
    EXPECT_DOUBLE_EQ(D(Det(1, 1).value("COSTO_UNI_VALE_DET")), 2.5);
}

TEST_P(Vales, LineasDelVale)
{
    Vale(1, 3);
    Vale(2, 4);
    // To supply is 4 on the first line, 0 on the second and 4 on the third. The filter on pending
    // lines therefore leaves two rows out of three.
    Linea({1, 1, PARTE, 10, 6, 1});
    Linea({2, 1, OTRA_PARTE, 5, 5, 2});
    Linea({1, 2, PARTE, 4, 0, 3});
    QString error;
    // Every line once: the tool's kardex row of the part's id joins none.
    QList<TFila> f = Lee(svr.SelValeDetJoinAux(-1, {}, -1, error, -1, false, false), error);
    ASSERT_EQ(f.size(), 3);
    EXPECT_TRUE(f[0].contains("ID_SIS_VALE_STAT_SRT"));
    EXPECT_EQ(f[0].value("CAMPO_REF_VALE_CONS").toString().trimmed(), QStringLiteral("a123456789012345678"));
    f = Lee(svr.SelValeDetJoinAux(-1, {}, -1, error, -1, false, true), error);
    ASSERT_EQ(f.size(), 2);
    EXPECT_FALSE(f[0].contains("ID_SIS_VALE_STAT_SRT"));
    for (const TFila &r : f)
        EXPECT_GT(D(r.value("CANT_XSURTIR_VALE_DET")), 0);

    // Summed per part, with the value supplied.
    f = Lee(svr.SelValeDetJoinAux(-1, QStringLiteral("1, 2"), CNX, error, 1, true, false), error);
    // Voucher 1 gives a row for each of its two parts and voucher 2 gives one. For part 10 that
    // adds up to 10 + 4 = 14 ordered, and to 6 x 1 + 0 x 3 = 6 in value, since the value counts
    // what was supplied, not what was ordered.
    ASSERT_EQ(f.size(), 3); // one row per part and voucher
    double pedida = 0, valor = 0;
    for (const TFila &r : f)
        if (r.value("ID_CAT_REPUESTOS").toInt() == PARTE) {
            pedida += D(r.value("CANT_PEDIDA_VALE_DET"));
            valor += D(r.value("DBL_TOTAL_VALE"));
        }
    EXPECT_DOUBLE_EQ(pedida, 14);
    EXPECT_DOUBLE_EQ(valor, 6);

    // 300 voucher ids: groups of IN joined by OR; with a detail id one IN.
    QStringList ids;
    for (int i = 300; i >= 1; --i)
        ids << QString::number(i);
    // From here the statements run on the database and are recorded too, so each query can be
    // checked both by its rows and by its text. Of the 300 ids only 1 and 2 exist, so the long
    // list must not change the result.
    frmDatos.ActivaTraza();
    f = Lee(svr.SelValeDetJoinAux(-1, ids.join(QLatin1Char(',')), CNX, error, -1, false, false), error);
    EXPECT_EQ(f.size(), 3);
    EXPECT_TRUE(frmDatos.TextosGrabados().last().contains(QStringLiteral(") OR VALE_DET.ID_VALE IN (")));
    // Line id 1 occurs in both vouchers, which is why two rows are expected.
    f = Lee(svr.SelValeDetJoinAux(1, ids.join(QLatin1Char(',')), -1, error, -1, false, false), error);
    EXPECT_EQ(f.size(), 2);
    EXPECT_FALSE(frmDatos.TextosGrabados().last().contains(QStringLiteral(" OR ")));
    frmDatos.LimpiaGrabacion();
    // The id lists are pasted into the SQL, so anything but numbers separated by commas must be
    // refused before a statement is sent, an empty element included. The caller sees a null reader
    // and an error text.
    for (const QString &mala : {QStringLiteral("1,2;DROP TABLE VALE"), QStringLiteral("1,,2")}) {
        EXPECT_EQ(svr.SelValeDetJoinAux(-1, mala, -1, error, -1, false, false), nullptr);
        EXPECT_TRUE(error.startsWith(QStringLiteral("La lista \""))) << error.toStdString();
        EXPECT_EQ(svr.SelRptosXSurtir(-1, mala, -1, error, -1, {}), nullptr);
        EXPECT_FALSE(error.isEmpty());
    }
    EXPECT_TRUE(frmDatos.TextosGrabados().isEmpty());
    frmDatos.ActivaTraza(false);

    // Parts to supply: the fully supplied part stays out.
    f = Lee(svr.SelRptosXSurtir(-1, QStringLiteral("1,2"), CNX, error, 1, {}), error);
    ASSERT_EQ(f.size(), 1);
    EXPECT_EQ(f[0].value("ID_CAT_REPUESTOS").toInt(), PARTE);
    EXPECT_DOUBLE_EQ(D(f[0].value("CANT_XSURTIR_VALE_DET")), 8);
    EXPECT_EQ(f[0].value("DESC_CAT_UNIDADES_RPTOS_DWOR").toString(), QStringLiteral("PZA"));
    // The last argument is a further condition without the word WHERE. It narrows the sum to
    // voucher 2, so 4 is left of the 8.
    f = Lee(svr.SelRptosXSurtir(-1, {}, -1, error, -1, QStringLiteral("VALE_DET.ID_VALE = 2")), error);
    ASSERT_EQ(f.size(), 1);
    EXPECT_DOUBLE_EQ(D(f[0].value("CANT_XSURTIR_VALE_DET")), 4);

    // Unlike SelRptosXSurtir, this query takes the whole clause, and the caller writes the WHERE.
    f = Lee(svr.SelValeVerifExist(QStringLiteral("WHERE VALE.ID_VALE = 1"), CNX, error), error);
    ASSERT_EQ(f.size(), 1);
    EXPECT_EQ(f[0].value("FOLIO").toString(), QStringLiteral("V1"));
}

TEST_P(Vales, ListaDeVales)
{
    // 1: one work order, one folio; 2: two work orders; 3: one work order, lines of
    // two folios; 4: an origin not among the connections; 5: not yet requested.
    Vale(1, 2, CNX, 1, QStringLiteral("O"));
    Liga(1, 70);
    Linea({1, 1, PARTE, 2, 2, 5, 0, 0, {}, {}, QStringLiteral("OT-70")});
    Linea({2, 1, PARTE, 2, 0, 5});
    Vale(2, 3);
    Liga(2, 71);
    Liga(2, 72);
    Vale(3, 4, CNX, 1, QStringLiteral("U"));
    Liga(3, 73);
    Linea({1, 3, PARTE, 1, 1, 1, 0, 0, {}, {}, QStringLiteral("OT-73")});
    Linea({2, 3, PARTE, 1, 1, 1, 0, 0, {}, {}, QStringLiteral("OT-74")});
    Vale(4, 2, 8);
    // The line has to carry connection 8 like its voucher. It is worth 1 x 9, yet the list must
    // show no value for a voucher whose origin isn't in the connections table.
    Linea({1, 4, PARTE, 1, 1, 9, 0, 0, {}, {}, {}, 8});
    Vale(5, 1);

    QString error;
    // Passing true after error leaves out voucher 5, which is at status 1; the calls below that
    // pass false can find it.
    QList<TFila> f = Lee(svr.SelValesJoinAux(-1, {}, -1, -1, error, true, {}, false, {}, false), error);
    // Grouped by voucher because a voucher has one row for each work order linked to it, so
    // voucher 2 comes twice.
    QMap<int, QList<TFila>> porVale;
    for (const TFila &r : f)
        porVale[r.value("ID_VALE").toInt()] << r;
    EXPECT_EQ(porVale.keys(), (QList<int>{1, 2, 3, 4}));
    const TFila &uno = porVale[1].value(0);
    EXPECT_EQ(uno.value("IDOT_VALE").toString(), QStringLiteral("OT-70"));
    // trimmed() drops the blanks that an engine can add when it pads the text constants of a CASE
    // to a common length.
    EXPECT_EQ(uno.value("DESC_ORIGEN").toString().trimmed(), QStringLiteral("planta.fdb"));
    EXPECT_DOUBLE_EQ(D(uno.value("DBL_TOTAL_VALE")), 10);
    EXPECT_EQ(uno.value("UST_VALE_GEN_AUTO").toString().trimmed(), QStringLiteral("Vale generado automáticamente"));
    ASSERT_EQ(porVale[2].size(), 2);
    for (const TFila &r : porVale[2])
        EXPECT_EQ(r.value("IDOT_VALE").toString().trimmed(), QStringLiteral("(no definida)"));
    // The two lines of voucher 3 name different folios, so there isn't a single one to show,
    // although the voucher has just one work order.
    EXPECT_EQ(porVale[3].value(0).value("IDOT_VALE").toString().trimmed(), QStringLiteral("(no definida)"));
    EXPECT_EQ(porVale[3].value(0).value("UST_VALE_GEN_AUTO").toString().trimmed(),
              QStringLiteral("Vale generado automáticamente y modificado manualmente"));
    const TFila &cuatro = porVale[4].value(0);
    EXPECT_EQ(cuatro.value("DESC_ORIGEN").toString().trimmed(), QStringLiteral("Inventario de repuestos"));
    EXPECT_TRUE(cuatro.value("DBL_TOTAL_VALE").isNull());
    EXPECT_EQ(cuatro.value("IDOT_VALE").toString().trimmed(), QStringLiteral("(no definida)"));
    EXPECT_TRUE(cuatro.value("UST_VALE_GEN_AUTO").isNull());

    // A status list alone; work orders with and without the vouchers of no work order.
    auto vales = [&](const QList<TFila> &pFilas) {
        // Repeated ids are kept, so the lists compared below also prove how often each voucher
        // comes back. Sorting makes the comparison independent of the order the engine returns.
        QList<int> res;
        for (const TFila &r : pFilas)
            res << r.value("ID_VALE").toInt();
        std::sort(res.begin(), res.end());
        return res;
    };
    EXPECT_EQ(vales(Lee(svr.SelValesJoinAux(-1, {}, -1, -1, error, false, QStringLiteral("1, 4"), false, {}, false),
                        error)),
              (QList<int>{3, 5}));
    // Voucher 2 is linked to 71 and 72, but only 72 is asked for, so it appears once.
    EXPECT_EQ(vales(Lee(svr.SelValesJoinAux(-1, QStringLiteral("70,72"), -1, -1, error, false, {}, false, {}, false),
                        error)),
              (QList<int>{1, 2}));
    // Vouchers without a work order are asked for as well. Voucher 4 drops out because its
    // connection is 8, and voucher 5 through the extra condition, which leaves 1. The next call
    // lifts both limits and gets 1, 4 and 5.
    EXPECT_EQ(vales(Lee(svr.SelValesJoinAux(-1, QStringLiteral("70"), CNX, 1, error, false, {}, true,
                                            QStringLiteral("VALE.ID_VALE <> 5"), false),
                        error)),
              (QList<int>{1}));
    EXPECT_EQ(vales(Lee(svr.SelValesJoinAux(-1, QStringLiteral("70"), -1, -1, error, false, {}, true, {}, false), error)),
              (QList<int>{1, 4, 5}));
    // Something to return: voucher 2 has no line, 5 none to consume; once each.
    EXPECT_EQ(vales(Lee(svr.SelValesJoinAux(-1, {}, -1, -1, error, false, {}, false, {}, true), error)),
              (QList<int>{1, 3, 4}));
    EXPECT_EQ(svr.SelValesJoinAux(-1, QStringLiteral("70) OR (1=1"), -1, -1, error, false, {}, false, {}, false),
              nullptr);
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(svr.SelValesJoinAux(-1, {}, -1, -1, error, false, QStringLiteral("1 OR 1=1"), false, {}, false), nullptr);
    EXPECT_FALSE(error.isEmpty());

    // Pending quantity per part, the requesting employee's columns.
    f = Lee(svr.SelValesInfoRptoXSurtir(-1, CNX, 1, error, {}, {}), error);
    // Vouchers 1 and 3 are the ones with lines under this connection. Voucher 1 has 2 pending on
    // its second line; voucher 3 is fully supplied and is listed with 0.
    ASSERT_EQ(f.size(), 2);
    for (const TFila &r : f) {
        EXPECT_EQ(r.value("DESC_ORIGEN").toString().trimmed(), QStringLiteral("planta.fdb"));
        EXPECT_DOUBLE_EQ(D(r.value("CANT_XSURTIR_VALE_DET")), r.value("ID_VALE").toInt() == 1 ? 2 : 0);
    }
    Ejecuta(QStringLiteral("UPDATE VALE SET CONCATENA_MO = 'Ana Ruiz' WHERE ID_VALE = 1"));
    f = Lee(svr.SelValesInfoRptoXSurtir(1, CNX, -1, error, QStringLiteral("2"), QStringLiteral("VALE.FOLIO = 'V1'")),
            error);
    ASSERT_EQ(f.size(), 1);
    EXPECT_EQ(f[0].value("PUESTO_CAT_EMPLEADOS").toString(), QStringLiteral("Mecánica"));
}

TEST_P(Vales, LigasYEstatus)
{
    // Four vouchers are linked to work order 70: 1 and 2 in warehouse 1, 3 in warehouse 2, and 9,
    // which exists as a link only. Voucher 1 also has a link of type 2, to 900.
    Vale(1, 2);
    Vale(2, 5);
    Vale(3, 2, CNX, 2);
    Liga(1, 70);
    Liga(2, 70);
    Ejecuta(QStringLiteral("INSERT INTO LST_VALE_OTEQU VALUES (3, :c, 2, 70, 1)"), {CNX});
    Liga(1, 900, 2);
    Liga(9, 70); // no voucher row
    QString error;
    // Takes the reader itself, so it has to be moved on into Lee. Repeated ids are kept here too,
    // as one voucher can come back once for each of its links.
    auto vales = [&](TDBXReaderPtr r) {
        QList<int> res;
        for (const TFila &f : Lee(std::move(r), error))
            res << f.value("ID_VALE").toInt();
        std::sort(res.begin(), res.end());
        return res;
    };
    // Asked for voucher 2 together with work order 70, the query answers with 1 and 3 and not with
    // 2 itself. Voucher 9 has no header and doesn't appear.
    EXPECT_EQ(vales(svr.SelLstValeOtEqu(2, 70, CNX, -1, error)), (QList<int>{1, 3}));
    EXPECT_EQ(vales(svr.SelLstValeOtEqu(-1, 70, CNX, 2, error)), (QList<int>{3}));
    // Without a work order the voucher's own links are listed, so 1 comes twice, for 70 and for
    // 900.
    EXPECT_EQ(vales(svr.SelLstValeOtEqu(1, -1, CNX, -1, error)), (QList<int>{1, 1}));
    // With connection -1 the links of warehouse 1 come back whatever they point to: voucher 1 is
    // there for 900 too, and voucher 9 without needing a header.
    EXPECT_EQ(vales(svr.SelLstValeOtEqu(-1, 70, -1, 1, error)), (QList<int>{1, 1, 2, 9}));

    struct Caso
    {
        // The three status queries share one signature, so a pointer to the method lets a single
        // loop run them all. An estatus of -1 asks for the whole list, another number for that
        // status alone.
        TDBXReaderPtr (TdtmModDatosSvrKEBComun::*lee)(qint16, qint16, QString &);
        qint16 estatus;
        QStringList nombres;
    };
    // Status 6, Devuelto, belongs to consumption: the request list lacks it and gives no rows when
    // asked for it, while the full list finds it.
    const QList<Caso> casos{
        {&TdtmModDatosSvrKEBComun::SelValesEstadoTodos, -1,
         {"Pendiente de solicitar", "Por surtir", "Por surtir (surtido parcial)", "Surtido", "Cancelado", "Devuelto",
          "Cerrado"}},
        {&TdtmModDatosSvrKEBComun::SelValesEstadoSolicitud, -1,
         {"Pendiente de solicitar", "Por surtir", "Por surtir (surtido parcial)", "Surtido", "Cancelado", "Cerrado"}},
        {&TdtmModDatosSvrKEBComun::SelValesEstadoConsumo, -1, {"Devuelto"}},
        {&TdtmModDatosSvrKEBComun::SelValesEstadoSolicitud, 6, {}},
        {&TdtmModDatosSvrKEBComun::SelValesEstadoTodos, 6, {"Devuelto"}},
    };
    for (const Caso &c : casos) {
        // The map sorts by status id, so the expected names are in id order whatever order the
        // reader gives.
        QMap<int, QString> nombres;
        for (const TFila &f : Lee((svr.*c.lee)(c.estatus, 2, error), error))
            nombres.insert(f.value("ID_SIS_VALE_STAT").toInt(), f.value("DESC_VALE_STAT").toString());
        EXPECT_EQ(nombres.values(), c.nombres) << c.estatus;
    }
}

// Two engines are run for real, so a new TEST_P must hold on both. For the other two, only the
// text of the statements is checked below.
INSTANTIATE_TEST_SUITE_P(Motores, Vales, ::testing::Values(INT_PRV_BD_FIREBI, INT_PRV_BD_MARIA), NombreMotor);

// The statements of SQL Server and Oracle, as text.
TEST(ValesGrabados, SQLServerYOracle)
{
    struct Caso
    {
        int motor;
        QStringList pedazos;
    };
    const QList<Caso> casos{
        {INT_PRV_BD_SQLSRV,
         {"Cast('Inventario de repuestos' as nvarchar(40)) ELSE", "Cast('O' as nvarchar(1))",
          "Cast('Vale generado automáticamente' as nvarchar(70))", "Cast(0.00 as numeric(18, 4)) AS TOTAL_IMP",
          "CONVERT(DATETIME,'2024-03-04',102) as DT_FECHA_CONSUMO"}},
        {INT_PRV_BD_ORACLE,
         {"Cast('Inventario de repuestos' as nvarchar2(40)) ELSE", "Cast('U' as nvarchar2(1))",
          "Cast(0.00 as number(18, 4)) AS TOTAL_IMP", "TO_Date('2024-03-04', 'yyyy-mm-dd') as DT_FECHA_CONSUMO"}},
    };
    for (const Caso &c : casos) {
        TfrmModDatos m;
        // Recording has to be on before the connection opens: the server and user names are made
        // up, and with recording the statements are kept instead of being sent.
        m.ActivaGrabacion();
        // The queries write the current date into their text as DT_FECHA_CONSUMO, so the clock is
        // fixed to make the expected pieces hold on any day.
        m.AsignaReloj([] { return QDateTime(QDate(2024, 3, 4), QTime(10, 30)); });
        QString error;
        ASSERT_TRUE(m.AbreConx(QStringLiteral("srv"), QStringLiteral("inv"), QStringLiteral("u"), QStringLiteral("c"),
                               c.motor, error))
            << error.toStdString();
        // Declared after m, so it is destroyed first; it works through the address of m for as
        // long as it lives.
        TdtmModDatosSvrKEBComun svr;
        svr.AsignafrmDatos(&m);
        // Drops whatever opening the connection recorded, so that the two statements below are the
        // only ones and can be taken by index.
        m.LimpiaGrabacion();
        svr.SelValesInfoRptoXSurtir(7, 3, -1, error, QStringLiteral("2,3"), {});
        ASSERT_EQ(error, QString());
        svr.SelValeDetJoinAux(-1, QStringLiteral("7"), 3, error, 1, true, true);
        ASSERT_EQ(error, QString());
        const QStringList textos = m.TextosGrabados();
        ASSERT_EQ(textos.size(), 2);
        const QString todo = textos.join(QLatin1Char('\n'));
        // The pieces are looked for in both statements together; they cover what differs between
        // the engines: text types, numeric types and date constants.
        for (const QString &p : c.pedazos)
            EXPECT_TRUE(todo.contains(p)) << c.motor << ": " << p.toStdString() << "\n" << todo.toStdString();
        // Checked as one stretch of text, to pin which conditions appear: the warehouse was -1 and
        // gives none, and the status list is added to the exclusion of status 1 without replacing
        // it.
        EXPECT_TRUE(textos[0].contains(QStringLiteral(
            "WHERE ((VALE.ID_VALE = 7) AND (VALE.ID_CONEXIONES_EXTERNAS = 3)) AND ID_SIS_VALE_STAT_SRT <> 1 AND "
            "ID_SIS_VALE_STAT_SRT IN (2,3)")))
            << textos[0].toStdString();
        // The value supplied right after the unit cost; lines to supply only.
        EXPECT_TRUE(textos[1].contains(QStringLiteral(
            "Max(VALE_DET.COSTO_UNI_VALE_DET) AS COSTO_UNI_VALE_DET , SUM(VALE_DET.CANT_SURTIDA_VALE_DET * "
            "VALE_DET.COSTO_UNI_VALE_DET) AS DBL_TOTAL_VALE,  Sum(VALE_DET.CANT_PEDIDA_VALE_DET)")))
            << textos[1].toStdString();
        // All the filters are in use at once here: voucher list, connection, warehouse and the
        // flag for pending lines.
        EXPECT_TRUE(textos[1].contains(QStringLiteral(
            "WHERE (VALE_DET.ID_VALE IN (7)) AND VALE_DET.ID_CONEXIONES_EXTERNAS = 3 AND "
            "VALE_DET.ID_CAT_ALMACENES = 1 AND (VALE_DET.CANT_XSURTIR_VALE_DET > 0)")))
            << textos[1].toStdString();
        // This condition keeps the tools' kardex rows out of the join; LineasDelVale checks the
        // same rule by counting rows.
        EXPECT_TRUE(textos[1].contains(QStringLiteral("(KARDEX_RPTOS_DWOR.TIPO_CATALOGO = 'R')")));
    }
}

} // namespace
