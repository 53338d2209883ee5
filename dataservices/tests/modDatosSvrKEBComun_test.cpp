/*
 * Tests stock numbering, movements, entries and unit costs. The database tests start from emptied
 * stock tables and known options, call svr, and then read the tables back with SQL of their own,
 * so a result is judged by what was stored as well as by what was returned. A movement takes its
 * number from a folio row of its warehouse, so that row has to be created first. svr and the
 * fixture's helpers share one data module, which lets a test look at the tables in the middle of a
 * transaction. The tests at the end need no server: they compare SQL texts built or recorded for
 * several engines.
 */
#include <QThread>
#include <atomic>
#include <thread>
#include <gtest/gtest.h>
#include "BaseServiciosPrueba.h"
#include "QZError.h"
#include "modConstKEB.h"
#include "modDatosSvrKEBComun.h"

namespace {

// Expected text when a warehouse has no folio row of the type asked for. It must match to the
// letter, because the tests compare whole messages.
const QString ustSinFolios = QStringLiteral("No existen folios de documentos para el almacén.");
// Tail shared by the two limit errors below. The leading line break is part of the expected text.
const QString ustReinicie = QStringLiteral("\nReinicie el foliador de este tipo de documento.");

// Fixed dates in one month, so the day number alone decides which movement is older.
TDateTime Marzo(int pintDia) { return QDateATDateTime(QDate(2024, 3, pintDia)); }

// Runs once per engine: GetParam() is the engine, and the base class supplies frmDatos and the
// helpers Ejecuta and Vacia. GoogleTest builds a new fixture for each test, so svr keeps nothing
// from the test before; what can leak is the database and the global gDatConfKeb3, and SetUp
// resets both.
class KebComun : public ServiciosBD
{
protected:
    KebComun() : ServiciosBD(fKEB) {}
    void SetUp() override
    {
        // An ASSERT inside the base SetUp leaves just that function. The wrapper makes this one
        // stop too, instead of going on without a connection.
        ASSERT_NO_FATAL_FAILURE(ServiciosBD::SetUp());
        // getCostoUnitario reads the costing type from this global, so a value left by another
        // test would change its results.
        gDatConfKeb3 = TDatConf();
        // The counters of SIS_TABLA_FOLIOS and the currencies are not emptied here. Tests that
        // touch them compare with the value found at the start or put the row back.
        Vacia({QStringLiteral("FOLIOS_DOCTO_ALMACEN"), QStringLiteral("MOVIMIENTOS_INVENTARIO"),
               QStringLiteral("DETALLE_MOVTOS_INVENT"), QStringLiteral("DETALLE_MOVTOS_ENTRADA"),
               QStringLiteral("KARDEX_RPTOS_DWOR")});
        // Baseline options: "1" numbers movements per warehouse, "0" makes the warehouses share
        // one numbering.
        Opcion(QStringLiteral("USA_DIF_FOL_MOVTO"), QStringLiteral("1"));
        Opcion(QStringLiteral("TIPO_COSTEO"), QStringLiteral("1"));
        // svr gets the same module as the helpers, so Actual or Cuenta can be called between
        // IniciaTransaccion and TerminaTransaccion.
        svr.AsignafrmDatos(&frmDatos);
    }
    void TearDown() override { gDatConfKeb3 = TDatConf(); }

    // Another module on the same database.
    void Abre(TfrmModDatos &pfrmDatos)
    {
        const TAccesoPrueba &a = BaseServicios(fKEB, GetParam());
        QString error;
        ASSERT_TRUE(pfrmDatos.AbreConx(a.servidor, a.base, a.usuario, a.clave, a.motor, error)) << error.toStdString();
    }
    // A failed query is recorded as a test failure and gives an empty list. Callers therefore
    // assert the size before they index a row.
    QList<QVariantList> Filas(const QString &pustSQL)
    {
        QString error;
        TDBXReaderPtr r = frmDatos.SelecSQL(pustSQL, error);
        EXPECT_TRUE(error.isEmpty() && r) << pustSQL.toStdString() << ": " << error.toStdString();
        return r ? LeeFilasLector(*r).Filas : QList<QVariantList>();
    }
    // The first column of every row.
    QVariantList Columna(const QString &pustSQL)
    {
        QVariantList res;
        for (const QVariantList &f : Filas(pustSQL))
            res << f.value(0);
        return res;
    }

    // The option of language 1; an empty value deletes its row.
    void Opcion(const QString &pustClave, const QString &pustValor)
    {
        // Deleting first lets the helper be called again for the same key, and with an empty value
        // it leaves no row at all, which is how the missing-option cases are set up.
        Ejecuta(QStringLiteral("DELETE FROM OPCIONES_CONF WHERE GRUPO_OPCIONES_CONF = 'GENERAL' AND "
                               "CVE_OPCIONES_CONF = :c AND ID_SIS_IDIOMAS = 1"),
                {pustClave});
        if (!pustValor.isEmpty())
            Ejecuta(QStringLiteral("INSERT INTO OPCIONES_CONF (GRUPO_OPCIONES_CONF, CVE_OPCIONES_CONF, ID_SIS_IDIOMAS, "
                                   "VALOR_OPCIONES_CONF, TIPO_VALOR_OPCIONES_CONF) VALUES ('GENERAL', :c, 1, :v, 'N')"),
                    {pustClave, pustValor});
    }
    // Last number given for a folio type in a warehouse. It returns -1 when there is no row, which
    // keeps that case apart from a new counter at 0.
    qint64 Actual(int pintTipo, int pintAlmacen)
    {
        const QVariantList v = Columna(QStringLiteral("SELECT ACTUAL_FOLIOS_DOCTO_ALMACEN FROM FOLIOS_DOCTO_ALMACEN "
                                                      "WHERE ID_SIS_TIPOS_FOLIO = %1 AND ID_CAT_ALMACENES = %2")
                                           .arg(pintTipo)
                                           .arg(pintAlmacen));
        return v.isEmpty() ? -1 : v.first().toLongLong();
    }
    int Cuenta(const QString &pustTabla)
    {
        return Columna(QStringLiteral("SELECT COUNT(*) FROM ") + pustTabla).value(0).toInt();
    }
    // Posts a movement with fixed header values, so that tests vary just the warehouse and the
    // details. pintId receives the number taken from the type 2 folio.
    bool Movimiento(int pintAlmacen, const QList<TDetallesMovimientos> &pDetalles, qint64 &pintId, QString &pustError)
    {
        return svr.InsertaMovimiento(pintAlmacen, 1, -1, 1, -1, QStringLiteral("ref"), {}, {}, Marzo(1), 1, 0, 0,
                                     pDetalles, pintId, pustError);
    }
    // Writes a folio row directly, for limits that InsertaFoliosInv does not produce. The insert
    // is positional and the table's order is minimum, current, maximum, while the parameters start
    // with current and maximum; keep the two orders apart when changing this.
    void Folio(int pintTipo, int pintAlmacen, qint64 pintActual, qint64 pintMax, const QVariant &pPrefijo = {},
               const QVariant &pSufijo = {}, qint64 pintMin = 0)
    {
        Ejecuta(QStringLiteral("INSERT INTO FOLIOS_DOCTO_ALMACEN VALUES (:t, :a, :mn, :ac, :mx, :p, :s, NULL)"),
                {pintTipo, pintAlmacen, pintMin, pintActual, pintMax, pPrefijo, pSufijo});
    }
    void MovimientoFila(int pintId, int pintAlmacen, TDateTime pFecha, const QVariant &pCambio)
    {
        Ejecuta(QStringLiteral("INSERT INTO MOVIMIENTOS_INVENTARIO (ID_MOVIMIENTOS_INVENTARIO, ID_CAT_ALMACENES, "
                               "FECHA_MOVIMIENTOS_INVENTARIO, TIPO_CAMBIO_MOVIMIENTO_KEB) VALUES (:i, :a, :f, :c)"),
                {pintId, pintAlmacen, TDateTimeAQDateTime(pFecha), pCambio});
    }
    // Writes a detail without going through svr, so no folio moves. The NULL is the parent link
    // that later movements may fill in; the last value is the total cost, not the unit cost.
    void DetalleFila(int pintId, int pintMov, int pintAlmacen, int pintParte, double pdblCant, double pdblCosto)
    {
        Ejecuta(QStringLiteral("INSERT INTO DETALLE_MOVTOS_INVENT VALUES (:d, :m, :a, :p, 'R', NULL, :c, :t)"),
                {pintId, pintMov, pintAlmacen, pintParte, pdblCant, pdblCosto});
    }
    // A movement with one detail of the part and its entry, all of it still in stock.
    void Entrada(int pintMov, int pintAlmacen, TDateTime pFecha, const QVariant &pCambio, int pintParte,
                 double pdblCant, double pdblUnitario)
    {
        MovimientoFila(pintMov, pintAlmacen, pFecha, pCambio);
        // Gives distinct ids when one movement number exists in two warehouses: movement 5 becomes
        // 501 in warehouse 1 and 502 in warehouse 2. The same number serves as detail id and entry
        // id.
        const int det = pintMov * 100 + pintAlmacen;
        DetalleFila(det, pintMov, pintAlmacen, pintParte, pdblCant, pdblCant * pdblUnitario);
        QString error;
        // The three equal quantities after the unit cost are the stocks left for average, first-in
        // and last-in costing; equal to the quantity, they mean that nothing has been issued.
        ASSERT_TRUE(svr.InsertaEntradas(det, det, pintMov, pintAlmacen, pdblCant, pdblUnitario, pdblCant, pdblCant,
                                        pdblCant, 1, error))
            << error.toStdString();
    }

    TdtmModDatosSvrKEBComun svr;
};

// A new warehouse gets folio types 1 to 4, each at 0 with the range 0 to 99999, and its first
// movement then takes number 1.
TEST_P(KebComun, AlmacenNuevoYSuPrimerMovimiento)
{
    QString error;
    ASSERT_TRUE(svr.InsertaFoliosInv(7, error)) << error.toStdString();
    const QList<QVariantList> filas = Filas(QStringLiteral(
        "SELECT * FROM FOLIOS_DOCTO_ALMACEN ORDER BY ID_SIS_TIPOS_FOLIO"));
    // Must stop the test on a mismatch, since filas.at(i) below is out of bounds with fewer than
    // four rows.
    ASSERT_EQ(filas.size(), 4);
    for (int i = 0; i < 4; ++i) {
        const QVariantList &f = filas.at(i);
        EXPECT_EQ(f.value(0).toInt(), i + 1);
        EXPECT_EQ(f.value(1).toInt(), 7);
        EXPECT_EQ(f.value(2).toLongLong(), 0);
        EXPECT_EQ(f.value(3).toLongLong(), 0);
        EXPECT_EQ(f.value(4).toLongLong(), 99999);
        for (int c = 5; c < 8; ++c)
            EXPECT_TRUE(f.value(c).isNull()) << "row " << i << " column " << c;
    }
    qint64 id = 0;
    ASSERT_TRUE(Movimiento(7, {}, id, error)) << error.toStdString();
    // Id and folio text come from the same counter: 0 + 1 gives id 1 and, padded to the five
    // digits of 99999, the text "00001".
    EXPECT_EQ(id, 1);
    const QList<QVariantList> mov = Filas(QStringLiteral(
        "SELECT ID_MOVIMIENTOS_INVENTARIO, FOL_MOVIMIENTOS_INVENTARIO, ID_CAT_CENTROS_COSTO, ORIGEN_MOVIMIENTOS_INVENTARIO, "
        "ESCANC_MOVIMIENTOS_INVENTARIO FROM MOVIMIENTOS_INVENTARIO WHERE ID_CAT_ALMACENES = 7"));
    ASSERT_EQ(mov.size(), 1);
    EXPECT_EQ(mov[0].value(1).toString(), QStringLiteral("00001"));
    EXPECT_TRUE(mov[0].value(2).isNull());
    EXPECT_TRUE(mov[0].value(3).isNull());
    EXPECT_EQ(mov[0].value(4).toInt(), 0);
    // Movements use type 2; the type 1 counter of the same warehouse must stay where it was.
    EXPECT_EQ(Actual(2, 7), 1);
    EXPECT_EQ(Actual(1, 7), 0);

    // -1 ids and rate and the empty date are stored as null, the amounts as they stand.
    ASSERT_TRUE(svr.InsertaMovimiento(7, 3, -1, -1, -1, {}, QStringLiteral("origen"), {}, FECHA_VACIA, -1, -1, -1, {},
                                      id, error))
        << error.toStdString();
    EXPECT_EQ(id, 2);
    const QList<QVariantList> otro = Filas(QStringLiteral(
        "SELECT ID_SIS_TIPOS_MOVIMIENTO, ID_CAT_DIVISAS, ID_USUARIOS, FECHA_MOVIMIENTOS_INVENTARIO, "
        "ORIGEN_MOVIMIENTOS_INVENTARIO, TIPO_CAMBIO_MOVIMIENTO_KEB, MONTO_DIVISA_MOVIMIENTO, MONTO_NACIONAL_MOVIMIENTO "
        "FROM MOVIMIENTOS_INVENTARIO WHERE ID_MOVIMIENTOS_INVENTARIO = 2"));
    ASSERT_EQ(otro.size(), 1);
    EXPECT_EQ(otro[0].value(0).toInt(), 3);
    for (int c : {1, 2, 3, 5})
        EXPECT_TRUE(otro[0].value(c).isNull()) << c;
    EXPECT_EQ(otro[0].value(4).toString(), QStringLiteral("origen"));
    EXPECT_EQ(otro[0].value(6).toDouble(), -1);
    EXPECT_EQ(otro[0].value(7).toDouble(), -1);
}

// The number tried is the current one plus 1, and both limits are inclusive. The text is prefix,
// number padded with zeros to the width of the maximum, and suffix.
TEST_P(KebComun, TextoYLimitesDelFolio)
{
    // A case fills either texto or error; an empty error means that the movement must succeed.
    struct Caso
    {
        qint64 actual, maximo, minimo;
        QVariant prefijo, sufijo;
        QString texto, error;
    };
    // Traced: 6 + 1 = 7 with maximum 999 is padded to "007" and becomes "MV-007/A". 99998 + 1 =
    // 99999 equals the maximum and still passes. 99999 + 1 = 100000 exceeds it. 3 + 1 = 4 lies
    // under the minimum of 10. The last two fail with the limit named in the message.
    const QList<Caso> casos{
        {6, 999, 0, QStringLiteral("MV-"), QStringLiteral("/A"), QStringLiteral("MV-007/A"), {}},
        {99998, 99999, 0, {}, {}, QStringLiteral("99999"), {}},
        {99999, 99999, 0, {}, {}, {},
         QStringLiteral("El folio del documento es mayor a 99999 que es el valor máximo indicado para este tipo de "
                        "documento.")
             + ustReinicie},
        {3, 999, 10, {}, {}, {},
         QStringLiteral("El folio del documento es menor a 10 que es el valor mínimo indicado para este tipo de "
                        "documento.")
             + ustReinicie},
    };
    for (const Caso &c : casos) {
        // The cases share type 2 and warehouse 1, so the previous folio row has to go before the
        // next is written.
        Vacia({QStringLiteral("FOLIOS_DOCTO_ALMACEN"), QStringLiteral("MOVIMIENTOS_INVENTARIO")});
        Folio(2, 1, c.actual, c.maximo, c.prefijo, c.sufijo, c.minimo);
        svr.IniciaTransaccion();
        qint64 id = 0, folio = 0;
        QString error;
        const bool bien = Movimiento(1, {}, id, error);
        EXPECT_EQ(error, c.error) << c.actual;
        EXPECT_EQ(bien, c.error.isEmpty());
        if (!bien) {
            // Called directly, the same failure arrives as an exception and folio is set to -1;
            // InsertaMovimiento turns it into false plus the error text.
            EXPECT_EQ(MensajeExcepcion([&] { svr.GetFolioDoctoAlmacen(2, 1, folio); }), c.error);
            EXPECT_EQ(folio, -1);
        }
        // The result decides between commit and rollback, as a caller of InsertaMovimiento would
        // do.
        svr.TerminaTransaccion(bien);
        if (bien) {
            EXPECT_EQ(id, c.actual + 1);
            EXPECT_EQ(Columna(QStringLiteral("SELECT FOL_MOVIMIENTOS_INVENTARIO FROM MOVIMIENTOS_INVENTARIO")).value(0),
                      c.texto);
            EXPECT_EQ(Actual(2, 1), c.actual + 1);
        } else {
            EXPECT_EQ(Cuenta(QStringLiteral("MOVIMIENTOS_INVENTARIO")), 0);
            // A refused number leaves the counter as it was, so the limit error repeats until the
            // folio row is changed.
            EXPECT_EQ(Actual(2, 1), c.actual);
        }
    }
}

// A missing folio row is an error for movements, but the voucher folio, type 4, creates its own
// row on first use.
TEST_P(KebComun, SinFilaDeFoliosElValeLaCrea)
{
    qint64 folio = 0;
    EXPECT_EQ(MensajeExcepcion([&] { svr.GetFolioDoctoAlmacen(2, 9, folio); }), ustSinFolios);
    EXPECT_EQ(folio, -1);
    qint64 id = 0;
    QString error;
    EXPECT_FALSE(Movimiento(9, {}, id, error));
    EXPECT_EQ(error, ustSinFolios);

    // Returns the next number without using it up: the counter stays put, so the second call below
    // gives 00001 again.
    EXPECT_EQ(svr.GetFolioDoctoValeQZ(9, folio), QStringLiteral("00001"));
    EXPECT_EQ(folio, 1);
    // Just the type 4 row is created; the movement folio of warehouse 9 is still missing.
    EXPECT_EQ(Columna(QStringLiteral("SELECT ID_SIS_TIPOS_FOLIO FROM FOLIOS_DOCTO_ALMACEN WHERE ID_CAT_ALMACENES = 9")),
              QVariantList{4});
    // The row exists now: read again, nothing inserted twice.
    EXPECT_EQ(svr.GetFolioDoctoValeQZ(9, folio), QStringLiteral("00001"));
    EXPECT_EQ(Cuenta(QStringLiteral("FOLIOS_DOCTO_ALMACEN")), 1);
}

// Follows the type 2 counters of two warehouses while the numbering changes from per warehouse to
// shared, back again, and once more to shared.
TEST_P(KebComun, NumeracionPorAlmacenOCompartida)
{
    QString error;
    ASSERT_TRUE(svr.InsertaFoliosInv(1, error)) << error.toStdString();
    ASSERT_TRUE(svr.InsertaFoliosInv(2, error)) << error.toStdString();
    qint64 id = 0;
    ASSERT_TRUE(Movimiento(1, {}, id, error)) << error.toStdString();
    EXPECT_EQ(Actual(2, 1), 1);
    EXPECT_EQ(Actual(2, 2), 0);

    // From here a movement in either warehouse moves both type 2 counters: warehouse 1 goes from 1
    // to 2 and warehouse 2 jumps from 0 to 2. Type 1 stays at 0.
    Opcion(QStringLiteral("USA_DIF_FOL_MOVTO"), QStringLiteral("0"));
    ASSERT_TRUE(Movimiento(1, {}, id, error)) << error.toStdString();
    EXPECT_EQ(id, 2);
    EXPECT_EQ(Actual(2, 1), 2);
    EXPECT_EQ(Actual(2, 2), 2);
    EXPECT_EQ(Actual(1, 2), 0);
    ASSERT_TRUE(Movimiento(2, {}, id, error)) << error.toStdString();
    EXPECT_EQ(id, 3);
    EXPECT_EQ(Actual(2, 1), 3);

    // Under one numbering a new warehouse carries on from the others' highest.
    Vacia({QStringLiteral("FOLIOS_DOCTO_ALMACEN"), QStringLiteral("MOVIMIENTOS_INVENTARIO")});
    ASSERT_TRUE(svr.InsertaFoliosInv(1, error)) << error.toStdString();
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(Movimiento(1, {}, id, error)) << error.toStdString();
    EXPECT_EQ(id, 3);
    ASSERT_TRUE(svr.InsertaFoliosInv(2, error)) << error.toStdString();
    // After three movements in warehouse 1, the new row starts at 3 instead of 0, so its first
    // movement gets 4 and cannot repeat a number. Type 1 has given none and starts at 0.
    EXPECT_EQ(Actual(2, 2), 3);
    EXPECT_EQ(Actual(1, 2), 0);
    ASSERT_TRUE(Movimiento(2, {}, id, error)) << error.toStdString();
    EXPECT_EQ(id, 4);
    ASSERT_TRUE(Movimiento(1, {}, id, error)) << error.toStdString();
    EXPECT_EQ(id, 5);
    EXPECT_EQ(Columna(QStringLiteral("SELECT ACTUAL_FOLIOS_DOCTO_ALMACEN FROM FOLIOS_DOCTO_ALMACEN WHERE "
                                     "ID_SIS_TIPOS_FOLIO = 2 ORDER BY ID_CAT_ALMACENES")),
              (QVariantList{5, 5}));

    // Counters that went apart per warehouse: one numbering goes on from the highest.
    Opcion(QStringLiteral("USA_DIF_FOL_MOVTO"), QStringLiteral("1"));
    // Done under per-warehouse numbering, so the second call sets warehouse 2 to 10 and leaves the
    // 50 of warehouse 1 alone.
    ASSERT_TRUE(svr.ActualizaFolioDoctoAlmacen(2, 1, 50, error)) << error.toStdString();
    ASSERT_TRUE(svr.ActualizaFolioDoctoAlmacen(2, 2, 10, error)) << error.toStdString();
    Opcion(QStringLiteral("USA_DIF_FOL_MOVTO"), QStringLiteral("0"));
    ASSERT_TRUE(Movimiento(2, {}, id, error)) << error.toStdString();
    // The movement is in warehouse 2, whose own counter says 10, yet it gets 50 + 1 because the
    // shared numbering looks at the highest.
    EXPECT_EQ(id, 51);
    ASSERT_TRUE(Movimiento(1, {}, id, error)) << error.toStdString();
    EXPECT_EQ(id, 52);
    EXPECT_EQ(Actual(2, 2), 52);

    // Without the option row the update cannot tell which numbering applies: it returns false with
    // the not-found text and leaves the counter at 52.
    Opcion(QStringLiteral("USA_DIF_FOL_MOVTO"), {});
    EXPECT_FALSE(svr.ActualizaFolioDoctoAlmacen(2, 1, 9, error));
    EXPECT_EQ(error, QStringLiteral("No se encontró el registro solicitado en la base de datos."));
    EXPECT_EQ(Actual(2, 1), 52);
}

// Makes the second of two details fail after the header and the first detail were written, and
// checks that the caller's rollback removes them.
TEST_P(KebComun, DetalleFallidoNoDejaNada)
{
    QString error;
    ASSERT_TRUE(svr.InsertaFoliosInv(1, error)) << error.toStdString();
    TDetallesMovimientos d;
    d.intIdCatRepDwor = 40;
    d.strTipoCatalogo = QStringLiteral("R");
    d.floatCantidad = 2;
    d.floatCostoTotal = 20;
    // -1 means that no earlier detail is to be linked to this movement.
    d.IdDetalleActualizar = -1;
    // Copied before the ids are set, so the two details differ in their id alone.
    TDetallesMovimientos d2 = d;
    d.intIdDetalle = 1;
    d2.intIdDetalle = 2;
    frmDatos.FallaEnesima(QStringLiteral("^INSERT INTO DETALLE_MOVTOS_INVENT"), 2, QStringLiteral("detalle roto"));
    svr.IniciaTransaccion();
    qint64 id = 0;
    EXPECT_FALSE(Movimiento(1, {d, d2}, id, error));
    EXPECT_EQ(error, QStringLiteral("detalle roto"));
    // Read before the rollback: the failed detail has kept the folio counter from advancing.
    EXPECT_EQ(Actual(2, 1), 0);
    svr.TerminaTransaccion(false);
    EXPECT_EQ(Cuenta(QStringLiteral("MOVIMIENTOS_INVENTARIO")), 0);
    EXPECT_EQ(Cuenta(QStringLiteral("DETALLE_MOVTOS_INVENT")), 0);
}

// A detail may name an earlier detail, by its id and movement, that receives the new movement's id
// as its parent. Warehouse and part have to match as well.
TEST_P(KebComun, EnlaceDelDetalleAnterior)
{
    QString error;
    ASSERT_TRUE(svr.InsertaFoliosInv(1, error)) << error.toStdString();
    // Detail 5 of movement 3 of part 40 in warehouse 1, and its namesakes in
    // another warehouse and of another movement.
    DetalleFila(5, 3, 1, 40, 1, 1);
    DetalleFila(5, 3, 2, 40, 1, 1);
    DetalleFila(5, 4, 1, 40, 1, 1);
    // The order fixes the positions in the lists below: movement 3 in warehouse 1, movement 3 in
    // warehouse 2, then movement 4 in warehouse 1. The details added later have other ids and stay
    // out.
    const QString padres = QStringLiteral(
        "SELECT ID_PAD_DET_MOVTOS_INVENT FROM DETALLE_MOVTOS_INVENT WHERE ID_DETALLE_MOVTOS_INVENT = 5 "
        "ORDER BY ID_MOVIMIENTOS_INVENTARIO, ID_CAT_ALMACENES, ID_CAT_RPTOS_DWOR");
    const QVariantList nulos{QVariant(), QVariant(), QVariant()};
    // Brings the values to qint64 and nulls to an empty QVariant, so comparing the lists does not
    // depend on the column type that the engine reports.
    auto SinPadres = [&] {
        QVariantList res;
        for (const QVariant &v : Columna(padres))
            res << (v.isNull() ? QVariant() : QVariant(v.toLongLong()));
        return res;
    };
    TDetallesMovimientos d;
    d.intIdCatRepDwor = 40;
    d.strTipoCatalogo = QStringLiteral("R");
    d.intIdPadDetalle = -1;
    d.floatCantidad = -1;
    d.floatCostoTotal = -1;
    qint64 id = 0;
    // Both -1 and 0 stand for no detail to link. The new details get ids 99 and 100, and their
    // movements are numbers 1 and 2.
    for (qint64 ninguno : {qint64(-1), qint64(0)}) {
        d.intIdDetalle = 100 + ninguno;
        d.IdDetalleActualizar = ninguno;
        d.IdMovtoActualizar = 0;
        ASSERT_TRUE(Movimiento(1, {d}, id, error)) << error.toStdString();
        EXPECT_EQ(SinPadres(), nulos) << ninguno;
    }
    // Quantity and cost as they stand, -1 included; the parent id -1 as null.
    const QList<QVariantList> primero = Filas(QStringLiteral(
        "SELECT ID_PAD_DET_MOVTOS_INVENT, CANTIDAD_DETALLE_MOVTO_KEB, COSTO_TOTAL_DETALLE_MOVTO_KEB, TIPO_CATALOGO "
        "FROM DETALLE_MOVTOS_INVENT WHERE ID_DETALLE_MOVTOS_INVENT = 99"));
    ASSERT_EQ(primero.size(), 1);
    EXPECT_TRUE(primero[0].value(0).isNull());
    EXPECT_EQ(primero[0].value(1).toDouble(), -1);
    EXPECT_EQ(primero[0].value(2).toDouble(), -1);
    EXPECT_EQ(primero[0].value(3).toString(), QStringLiteral("R"));
    // Another part: no detail matches, no failure.
    d.intIdDetalle = 200;
    d.intIdCatRepDwor = 41;
    d.IdDetalleActualizar = 5;
    d.IdMovtoActualizar = 3;
    ASSERT_TRUE(Movimiento(1, {d}, id, error)) << error.toStdString();
    EXPECT_EQ(SinPadres(), nulos);
    d.intIdDetalle = 201;
    d.intIdCatRepDwor = 40;
    ASSERT_TRUE(Movimiento(1, {d}, id, error)) << error.toStdString();
    EXPECT_EQ(id, 4);
    // The parent is the id of the new movement, 4, and not the id 201 of the new detail. The rows
    // of the other warehouse and of movement 4 stay null.
    EXPECT_EQ(SinPadres(), (QVariantList{qint64(4), QVariant(), QVariant()}));

    d.intIdDetalle = 202;
    // The link is an UPDATE of its own after the insert. If it fails, the whole call fails and the
    // counter keeps the 4 of the last good movement.
    frmDatos.FallaEnesima(QStringLiteral("^UPDATE DETALLE_MOVTOS_INVENT"), 1, QStringLiteral("enlace roto"));
    EXPECT_FALSE(Movimiento(1, {d}, id, error));
    EXPECT_EQ(error, QStringLiteral("enlace roto"));
    EXPECT_EQ(Actual(2, 1), 4);
}

// Different values for the arguments make a swap of two columns visible. Average, first-in and
// last-in stock are passed as 3, 4, 5 but stored as 4, 5, 3.
TEST_P(KebComun, EntradaYMontos)
{
    QString error;
    ASSERT_TRUE(svr.InsertaEntradas(11, 12, 13, 1, -1, 2.5, 3, 4, 5, 6, error)) << error.toStdString();
    const QList<QVariantList> filas = Filas(QStringLiteral("SELECT * FROM DETALLE_MOVTOS_ENTRADA"));
    ASSERT_EQ(filas.size(), 1);
    QList<double> valores;
    for (const QVariant &v : filas[0])
        valores << v.toDouble();
    // Entry, detail, movement, warehouse, quantity (-1 as it stands), unit cost,
    // stocks first-in, last-in and average, order.
    EXPECT_EQ(valores, (QList<double>{11, 12, 13, 1, -1, 2.5, 4, 5, 3, 6}));

    MovimientoFila(13, 1, Marzo(1), 1);
    // -1 is an amount here and not a mark for null; with a rate of 1 the currency and the national
    // amount come out equal.
    ASSERT_TRUE(svr.ActualizaMontoMovimiento(13, 1, -1, error)) << error.toStdString();
    const QList<QVariantList> montos = Filas(QStringLiteral(
        "SELECT MONTO_DIVISA_MOVIMIENTO, MONTO_NACIONAL_MOVIMIENTO FROM MOVIMIENTOS_INVENTARIO"));
    ASSERT_EQ(montos.size(), 1);
    EXPECT_EQ(montos[0].value(0).toDouble(), -1);
    EXPECT_EQ(montos[0].value(1).toDouble(), -1);
}

// Sets up one part per rule, then asks for the unit cost by average (1), first-in (2) and last-in
// (3). The rates, quantities and dates are chosen so that taking the wrong row gives another
// number.
TEST_P(KebComun, CostoUnitario)
{
    // Average cost of part 50: entries minus issues over the stock left, (170 - 90.6667) / 7 =
    // 11.3333. Dividing the entries alone would give 170 / 10 = 17.
    Ejecuta(QStringLiteral("INSERT INTO KARDEX_RPTOS_DWOR (ID_KARDEX_RPTOS_DWOR, ID_CAT_RPTOS_DWOR, ID_CAT_ALMACENES, "
                           "FECHA_INICIAL, CANTIDAD_ENTRADA, COSTOT_ENTRADA, COSTOT_SAL_PROM, EXISTENCIA_ACTUAL, "
                           "TIPO_CATALOGO) VALUES (1, 50, 1, :f, 10, 170, 90.6667, 7, 'R')"),
            {TDateTimeAQDateTime(Marzo(1))});
    // Newest first: the database's own order is not the entry order.
    ASSERT_NO_FATAL_FAILURE(Entrada(2, 1, Marzo(5), 1, 60, 5, 14));
    ASSERT_NO_FATAL_FAILURE(Entrada(1, 1, Marzo(1), 1, 60, 10, 10));
    ASSERT_NO_FATAL_FAILURE(Entrada(4, 1, Marzo(5), 1, 61, 5, 14));
    // A rate of 2 turns the unit cost of 10 into 20, so part 61 shows that the entry cost is
    // converted with its movement's rate.
    ASSERT_NO_FATAL_FAILURE(Entrada(3, 1, Marzo(1), 2, 61, 10, 10));
    // Movement 5 exists in both warehouses; only warehouse 1's rate counts.
    ASSERT_NO_FATAL_FAILURE(Entrada(5, 2, Marzo(1), 3, 99, 1, 1));
    ASSERT_NO_FATAL_FAILURE(Entrada(5, 1, Marzo(1), 1, 62, 10, 10));
    // A null rate has to count as 1: the cost of part 63 stays 10 and does not become 0 or null.
    ASSERT_NO_FATAL_FAILURE(Entrada(6, 1, Marzo(1), QVariant(), 63, 10, 10));
    // Part 64 has details but no entries or kardex row, so its cost comes from the latest detail:
    // 10 / 4 = 2.5 from 5 March, not 100 / 2 = 50 from 1 March.
    MovimientoFila(8, 1, Marzo(5), 1);
    DetalleFila(1, 8, 1, 64, 4, 10);
    MovimientoFila(7, 1, Marzo(1), 1);
    DetalleFila(2, 7, 1, 64, 2, 100);
    // On one day the later movement, then the later detail, is the last; each written first.
    MovimientoFila(10, 1, Marzo(3), 1);
    DetalleFila(6, 10, 1, 66, 2, 20);
    MovimientoFila(9, 1, Marzo(3), 1);
    DetalleFila(7, 9, 1, 66, 4, 12);
    MovimientoFila(11, 1, Marzo(3), 1);
    DetalleFila(9, 11, 1, 67, 2, 20);
    DetalleFila(8, 11, 1, 67, 4, 12);

    // tipoCosteo goes into the global and opcion into the option row; an empty opcion leaves the
    // stored option as it is.
    struct Caso
    {
        int parte, tipoCosteo;
        QString opcion;
        double costo;
    };
    // With the global at 0, or at the unknown 9, the option decides. An option that is no known
    // type still finds a cost for part 60, 14 from its newest movement, while part 50, with a
    // kardex row but no details, gives 0. Part 65 has no data at all and gives 0 without an error.
    const QList<Caso> casos{
        {50, 1, {}, 11.3333}, {60, 2, {}, 10},  {60, 3, {}, 14},  {61, 2, {}, 20},     {61, 3, {}, 14},
        {62, 2, {}, 10},       {63, 2, {}, 10},  {64, 1, {}, 2.5}, {64, 2, {}, 2.5},    {65, 1, {}, 0},
        {60, 0, "2", 10},      {60, 0, "3", 14}, {50, 0, "1", 11.3333}, {60, 0, "9", 14}, {50, 9, "1", 11.3333}, {50, 0, "7", 0},
        {66, 1, {}, 10},       {67, 1, {}, 10},
    };
    for (const Caso &c : casos) {
        // Set again for each case, so no case depends on what the call before it left in the
        // global.
        gDatConfKeb3.intTipoCosteo = c.tipoCosteo;
        if (!c.opcion.isEmpty())
            Opcion(QStringLiteral("TIPO_COSTEO"), c.opcion);
        // Starts with a text, to check that a successful call clears an old error.
        QString error = QStringLiteral("antes");
        EXPECT_NEAR(svr.getCostoUnitario(c.parte, 1, error), c.costo, 1e-4) << c.parte << " " << c.tipoCosteo;
        EXPECT_EQ(error, QString());
    }
    // With neither global nor option the result is also 0, but with an error. Callers have to read
    // the error to tell this from a part without cost.
    Opcion(QStringLiteral("TIPO_COSTEO"), {});
    gDatConfKeb3.intTipoCosteo = 0;
    QString error;
    EXPECT_EQ(svr.getCostoUnitario(60, 1, error), 0);
    EXPECT_EQ(error, QStringLiteral("No se encontró el registro solicitado en la base de datos."));
}

// Covers two lookups used when posting: the default currency, and the next id of a table counter.
TEST_P(KebComun, DivisaPredeterminadaYFolioDeTabla)
{
    // The initial "x" shows that the call overwrites the symbol and does not just leave it alone.
    QString simbolo = QStringLiteral("x");
    EXPECT_EQ(svr.GetIdDivisaPred(simbolo), 1);
    EXPECT_EQ(simbolo, QString());
    Ejecuta(QStringLiteral("UPDATE CAT_DIVISAS SET ES_PREDETERMINA = 0"));
    EXPECT_EQ(MensajeExcepcion([&] { svr.GetIdDivisaPred(simbolo); }),
              QStringLiteral("No fue posible obtener la divisa predeterminada."));
    // SetUp does not restore the currencies, so the default has to be put back here for the tests
    // that follow.
    Ejecuta(QStringLiteral("UPDATE CAT_DIVISAS SET ES_PREDETERMINA = 1 WHERE ID_CAT_DIVISAS = 1"));

    svr.IniciaTransaccion();
    // Inside a transaction consecutive calls give consecutive ids. The rollback returns both
    // numbers, so the call after it gets the value of a once more.
    const qint64 a = svr.GetIdFolio(21);
    EXPECT_EQ(svr.GetIdFolio(21), a + 1);
    svr.TerminaTransaccion(false);
    EXPECT_EQ(svr.GetIdFolio(21), a);
}

// Two sessions take the type-2 folio of one warehouse: the second waits on the
// first's row lock; after its commit MariaDB gives the next number, Firebird's
// snapshot fails with an update conflict. No number is given twice.
TEST_P(KebComun, DosSesionesNoTomanElMismoFolio)
{
    QString error;
    ASSERT_TRUE(svr.InsertaFoliosInv(1, error)) << error.toStdString();
    ASSERT_TRUE(svr.InsertaFoliosInv(2, error)) << error.toStdString();
    // A copy made on the test's own thread, so the second thread needs no call to GetParam or
    // BaseServicios.
    const TAccesoPrueba acceso = BaseServicios(fKEB, GetParam());
    // Per warehouse, then one numbering shared by both (the second takes warehouse 2).
    for (const bool compartida : {false, true}) {
        Opcion(QStringLiteral("USA_DIF_FOL_MOVTO"), compartida ? QStringLiteral("0") : QStringLiteral("1"));
        TfrmModDatos frmA;
        ASSERT_NO_FATAL_FAILURE(Abre(frmA));
        TdtmModDatosSvrKEBComun a;
        a.AsignafrmDatos(&frmA);
        a.IniciaTransaccion();
        qint64 idA = 0;
        // Takes the number and leaves the transaction open, which keeps the folio row locked until
        // TerminaTransaccion below.
        ASSERT_TRUE(a.InsertaMovimiento(1, 1, -1, 1, -1, {}, {}, {}, Marzo(1), 1, 0, 0, {}, idA, error))
            << error.toStdString();

        // leido says that the second session is past its insert; vistoConfirmado keeps what it saw
        // of confirmado at that moment. They are atomic because both threads use them while
        // running.
        std::atomic<bool> confirmado{false}, leido{false}, vistoConfirmado{false};
        qint64 idB = 0;
        bool bienB = false;
        QString errorB;
        // The second session has its own module, connection and transaction. Errors leave through
        // errorB and are checked after the join.
        std::thread otra([&] {
            TfrmModDatos frmB;
            QString e;
            if (!frmB.AbreConx(acceso.servidor, acceso.base, acceso.usuario, acceso.clave, acceso.motor, e)) {
                errorB = e;
                // Set on this exit too: esperaba then becomes false and the test fails, instead of
                // taking a failed connection for a wait.
                leido = true;
                return;
            }
            TdtmModDatosSvrKEBComun b;
            b.AsignafrmDatos(&frmB);
            b.IniciaTransaccion();
            // Waits here for the first session's lock. In the shared pass it asks for warehouse 2
            // and still waits, since that numbering moves the rows of both warehouses.
            bienB = b.InsertaMovimiento(compartida ? 2 : 1, 1, -1, 1, -1, {}, {}, {}, Marzo(1), 1, 0, 0, {}, idB,
                                        errorB);
            // Read straight after the insert returns and before leido is set: true means that the
            // insert did not finish until the first session was about to commit.
            vistoConfirmado = confirmado.load();
            leido = true;
            b.TerminaTransaccion(bienB);
            frmB.CierraConexiones();
        });
        // Gives the other thread half a second to connect and reach the lock.
        QThread::msleep(500);
        const bool esperaba = !leido.load();
        // Must come before the commit. The commit releases the second session, which could
        // otherwise read false although it had waited properly.
        confirmado = true;
        a.TerminaTransaccion(true);
        // idB, bienB and errorB are plain variables, so they may be read only after the join.
        otra.join();
        frmA.CierraConexiones();

        EXPECT_TRUE(esperaba) << compartida;
        EXPECT_TRUE(vistoConfirmado) << compartida;
        if (GetParam() == INT_PRV_BD_FIREBI) {
            EXPECT_FALSE(bienB);
            EXPECT_TRUE(errorB.contains(QStringLiteral("update conflicts with concurrent update"))) << errorB.toStdString();
            // The losing session rolled back, so the counter stands at the first session's number
            // and the next attempt can take idA + 1.
            EXPECT_EQ(Actual(2, compartida ? 2 : 1), idA);
        } else {
            EXPECT_TRUE(bienB) << errorB.toStdString();
            EXPECT_EQ(idB, idA + 1) << compartida;
            EXPECT_EQ(Actual(2, compartida ? 2 : 1), idB);
        }
        EXPECT_EQ(Columna(QStringLiteral("SELECT COUNT(*) FROM MOVIMIENTOS_INVENTARIO WHERE ID_MOVIMIENTOS_INVENTARIO = %1")
                              .arg(idA))
                      .value(0)
                      .toInt(),
                  1);
    }
}

// An initial stock as the migration posts it, statements kept for the movement: per line
// the detail, its parent link, the entry's folio and the entry, in the caller's transaction.
TEST_P(KebComun, AsientosConSentenciasGuardadasConfirmanYDeshacen)
{
    QString error;
    ASSERT_TRUE(svr.InsertaFoliosInv(1, error)) << error.toStdString();
    // Details 5 to 8 of movement 3, for parts 40 to 43, are the earlier details that the new lines
    // link to.
    for (int i = 0; i < 4; ++i)
        DetalleFila(5 + i, 3, 1, 40 + i, 1, 1);
    const QString padres = QStringLiteral("SELECT ID_PAD_DET_MOVTOS_INVENT FROM DETALLE_MOVTOS_INVENT WHERE "
                                          "ID_MOVIMIENTOS_INVENTARIO = 3 ORDER BY ID_DETALLE_MOVTOS_INVENT");
    const QString entradas =
        QStringLiteral("SELECT ID_DETALLE_MOVTOS_ENTRADA FROM DETALLE_MOVTOS_ENTRADA ORDER BY 1");
    // Reads the id counter of the entries without moving it. The table is not emptied in SetUp, so
    // the checks use the distance from inicial.
    auto Contador = [&] {
        return Columna(QStringLiteral("SELECT ACTUAL_TABLA_FOLIOS FROM SIS_TABLA_FOLIOS WHERE ID_SIS_TABLA_FOLIOS = 21"))
            .value(0)
            .toLongLong();
    };
    const qint64 inicial = Contador();
    auto Padres = [&] {
        QVariantList res;
        for (const QVariant &v : Columna(padres))
            res << (v.isNull() ? QVariant() : QVariant(v.toLongLong()));
        return res;
    };
    int preparadas[2] = {};
    // Two lines rolled back, then four committed: the same statements prepared for both.
    for (const bool confirma : {false, true}) {
        const int lineas = confirma ? 4 : 2;
        // Statements are kept while this object lives. It is created anew in each pass and is gone
        // by the check of UsaSentencias after the loop.
        TSentenciasDeOperacion guardadas(&frmDatos);
        ASSERT_TRUE(frmDatos.UsaSentencias());
        // The module's count keeps growing, so the difference taken below belongs to this pass
        // alone.
        const int antes = frmDatos.SentenciasPreparadasPorCache();
        svr.IniciaTransaccion();
        QList<TDetallesMovimientos> detalles;
        for (int i = 0; i < lineas; ++i) {
            TDetallesMovimientos d;
            d.intIdDetalle = 10 + i;
            d.intIdCatRepDwor = 40 + i;
            d.strTipoCatalogo = QStringLiteral("R");
            d.intIdPadDetalle = -1;
            d.floatCantidad = 2;
            d.floatCostoTotal = 5;
            d.IdDetalleActualizar = 5 + i;
            d.IdMovtoActualizar = 3;
            detalles << d;
        }
        qint64 id = 0;
        ASSERT_TRUE(Movimiento(1, detalles, id, error)) << error.toStdString();
        // Every entry takes its id from the table counter inside the open transaction, so a
        // rollback returns these ids together with the rows.
        for (const TDetallesMovimientos &d : detalles)
            ASSERT_TRUE(svr.InsertaEntradas(svr.GetIdFolio(21), d.intIdDetalle, id, 1, 2, 2.5, 2, 2, 2, 1, error))
                << error.toStdString();
        // The bool is the index: 0 for the rolled-back pass, 1 for the committed one.
        preparadas[confirma] = frmDatos.SentenciasPreparadasPorCache() - antes;
        svr.TerminaTransaccion(confirma);
        if (!confirma) {
            EXPECT_EQ(Cuenta(QStringLiteral("MOVIMIENTOS_INVENTARIO")), 0);
            EXPECT_EQ(Cuenta(QStringLiteral("DETALLE_MOVTOS_ENTRADA")), 0);
            EXPECT_EQ(Padres(), (QVariantList{QVariant(), QVariant(), QVariant(), QVariant()}));
            // The entry ids and the movement folio are back at their starting values, so the
            // committed pass reuses them without a gap.
            EXPECT_EQ(Contador(), inicial);
            EXPECT_EQ(Actual(2, 1), 0);
            continue;
        }
        EXPECT_EQ(Cuenta(QStringLiteral("MOVIMIENTOS_INVENTARIO")), 1);
        EXPECT_EQ(Padres(), (QVariantList{id, id, id, id}));
        QVariantList folios;
        for (const QVariant &v : Columna(entradas))
            folios << v.toLongLong();
        // Four lines give inicial + 1 to inicial + 4; the two ids of the rolled-back pass leave no
        // hole.
        EXPECT_EQ(folios, (QVariantList{inicial + 1, inicial + 2, inicial + 3, inicial + 4}));
        EXPECT_EQ(Contador(), inicial + 4);
    }
    EXPECT_GT(preparadas[0], 0);
    // Two lines and four lines prepare the same number of statements, so the cost of preparing
    // does not grow with the lines.
    EXPECT_EQ(preparadas[1], preparadas[0]);
    EXPECT_FALSE(frmDatos.UsaSentencias());

    // A counter at its bound gives no number, and the error the read gives.
    Ejecuta(QStringLiteral("UPDATE SIS_TABLA_FOLIOS SET MAXIMO_TABLA_FOLIOS = ACTUAL_TABLA_FOLIOS WHERE "
                           "ID_SIS_TABLA_FOLIOS = 21"));
    // Keeps statements again, so the limit is tested on the path that the posting uses.
    TSentenciasDeOperacion guardadas(&frmDatos);
    svr.IniciaTransaccion();
    EXPECT_EQ(MensajeExcepcion([&] { svr.GetIdFolio(21); }),
              QStringLiteral("El valor del identificador de la tabla es un valor inválido."));
    svr.TerminaTransaccion(false);
    EXPECT_EQ(Contador(), inicial + 4);
}

// Runs the fixture's tests once for Firebird and once for MariaDB, with NombreMotor naming the
// instances.
INSTANTIATE_TEST_SUITE_P(Motores, KebComun, ::testing::Values(INT_PRV_BD_FIREBI, INT_PRV_BD_MARIA),
                         NombreMotor);

// Checks the text of a locking read for six engine codes. No connection is opened.
TEST(SelectBloqueo, PorMotor)
{
    struct Caso
    {
        int motor;
        const char *cnx, *texto;
    };
    // The place of the lock matters: SQL Server takes a hint between the table and the WHERE, the
    // others a clause at the very end. An engine of no known kind gets a plain SELECT, which locks
    // nothing.
    const QList<Caso> casos{
        {INT_PRV_BD_SQLSRV, "cnxMSQLSvr", "SELECT A, B FROM T WITH (UPDLOCK, ROWLOCK) WHERE A=1"},
        {INT_PRV_BD_ORACLE, "cnxOracle", "SELECT A, B FROM T WHERE A=1 FOR UPDATE"},
        {INT_PRV_BD_FIREBI, "cnxFireBird", "SELECT A, B FROM T WHERE A=1 WITH LOCK"},
        {INT_PRV_BD_MARIA, "cnxMariaDB", "SELECT A, B FROM T WHERE A=1 FOR UPDATE"},
        {INT_PRV_BD_MYSQL, "cnxMySQL", "SELECT A, B FROM T WHERE A=1 FOR UPDATE"},
        {INT_PRV_BD_OTRABD, "", "SELECT A, B FROM T WHERE A=1"},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(TDialectoSQL(c.motor, QString::fromLatin1(c.cnx))
                      .SelectBloqueo(QStringLiteral("A, B"), QStringLiteral("T"), QStringLiteral("WHERE A=1")),
                  QString::fromLatin1(c.texto))
            << c.cnx;
}

// Checks the locking read of a folio on engines that the fixture does not run on, with statements
// recorded and their rows scripted.
TEST(FolioGrabado, SQLServerYOracle)
{
    struct Caso
    {
        int motor;
        QString texto;
    };
    const QString campos = QStringLiteral(
        "SELECT ACTUAL_FOLIOS_DOCTO_ALMACEN, MIN_FOLIOS_DOCTO_ALMACEN, MAX_FOLIOS_DOCTO_ALMACEN, "
        "PREFIJO_FOLIOS_DOCTO_ALMACEN, SUFIJO_FOLIOS_DOCTO_ALMACEN FROM FOLIOS_DOCTO_ALMACEN");
    const QString condicion =
        QStringLiteral(" WHERE ID_SIS_TIPOS_FOLIO=2 AND ID_CAT_ALMACENES=3 AND FF_FOLIOS_DOCTO_ALMACEN IS NULL");
    const QList<Caso> casos{
        {INT_PRV_BD_SQLSRV, campos + QStringLiteral(" WITH (UPDLOCK, ROWLOCK)") + condicion},
        {INT_PRV_BD_ORACLE, campos + condicion + QStringLiteral(" FOR UPDATE")},
    };
    for (const Caso &c : casos) {
        TfrmModDatos m;
        // Turned on before the connection is opened, so that AbreConx succeeds with made-up server
        // names.
        m.ActivaGrabacion();
        QString error;
        ASSERT_TRUE(m.AbreConx(QStringLiteral("srv"), QStringLiteral("inv"), QStringLiteral("u"), QStringLiteral("c"),
                               c.motor, error))
            << error.toStdString();
        // A scripted row answers a query that contains the given fragment. The value "1" selects
        // numbering per warehouse.
        m.GuionFilas(QStringLiteral("FROM OPCIONES_CONF"), {QStringLiteral("VALOR_OPCIONES_CONF")},
                     {{QStringLiteral("1")}});
        // The column names are dummies, so the row is read by position: current, minimum, maximum,
        // prefix, suffix. 41 + 1 = 42, padded to the three digits of 999, gives "V042"; the null
        // suffix adds nothing.
        m.GuionFilas(QStringLiteral("FROM FOLIOS_DOCTO_ALMACEN"),
                     {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D"),
                      QStringLiteral("E")},
                     {{41, 0, 999, QStringLiteral("V"), QVariant()}});
        TdtmModDatosSvrKEBComun svr;
        svr.AsignafrmDatos(&m);
        qint64 folio = 0;
        EXPECT_EQ(svr.GetFolioDoctoAlmacen(2, 3, folio), QStringLiteral("V042"));
        EXPECT_EQ(folio, 42);
        // The locking read is the last statement recorded, so getting a folio does not advance the
        // counter; that is left to the caller.
        EXPECT_EQ(m.TextosGrabados().last(), c.texto) << c.motor;
    }
}

// SQL Server and Oracle keep the parent link's literal conditions and the folio's three statements.
TEST(AsientosGrabados, SQLServerYOracle)
{
    for (const int motor : {INT_PRV_BD_SQLSRV, INT_PRV_BD_ORACLE}) {
        TfrmModDatos m;
        m.ActivaGrabacion();
        QString error;
        ASSERT_TRUE(m.AbreConx(QStringLiteral("srv"), QStringLiteral("inv"), QStringLiteral("u"), QStringLiteral("c"),
                               motor, error))
            << error.toStdString();
        // Answers both reads of the counter. Recording does not apply the UPDATE between them, so
        // the second read still gives 7 and GetIdFolio returns that 7, not 8.
        m.GuionFilas(QStringLiteral("FROM SIS_TABLA_FOLIOS"),
                     {QStringLiteral("ACTUAL_TABLA_FOLIOS"), QStringLiteral("MINIMO_TABLA_FOLIOS"),
                      QStringLiteral("MAXIMO_TABLA_FOLIOS"), QStringLiteral("INICIAL_TABLA_FOLIOS")},
                     {{7, 0, 999, 0}});
        TdtmModDatosSvrKEBComun svr;
        svr.AsignafrmDatos(&m);
        TSentenciasDeOperacion guardadas(&m);
        ASSERT_TRUE(svr.ActualizaIdPadreDetalle(4, 5, 3, 1, 40, error)) << error.toStdString();
        EXPECT_EQ(svr.GetIdFolio(21), 7);
        // The last four statements in order: the parent link, then the counter's read, its update
        // and its second read. The update repeats the limits in its WHERE, so a number out of
        // range changes no row, and the second read fetches the number given.
        EXPECT_EQ(m.TextosGrabados().mid(m.TextosGrabados().size() - 4),
                  (QStringList{QStringLiteral("UPDATE DETALLE_MOVTOS_INVENT SET ID_PAD_DET_MOVTOS_INVENT = "
                                              ":ID_PAD_DET_MOVTOS_INVENT WHERE ID_DETALLE_MOVTOS_INVENT = 5 AND "
                                              "ID_MOVIMIENTOS_INVENTARIO = 3 AND ID_CAT_ALMACENES = 1 AND "
                                              "ID_CAT_RPTOS_DWOR = 40"),
                               QStringLiteral("SELECT * FROM SIS_TABLA_FOLIOS WHERE ID_SIS_TABLA_FOLIOS = 21   "),
                               QStringLiteral("UPDATE SIS_TABLA_FOLIOS SET ACTUAL_TABLA_FOLIOS = ACTUAL_TABLA_FOLIOS + "
                                              ":ACTUAL_TABLA_FOLIOS WHERE ID_SIS_TABLA_FOLIOS = 21 AND "
                                              "ACTUAL_TABLA_FOLIOS + 1 <= MAXIMO_TABLA_FOLIOS AND ACTUAL_TABLA_FOLIOS + "
                                              "1 >= MINIMO_TABLA_FOLIOS AND ACTUAL_TABLA_FOLIOS + 1 >= "
                                              "INICIAL_TABLA_FOLIOS"),
                               QStringLiteral("SELECT ACTUAL_TABLA_FOLIOS FROM SIS_TABLA_FOLIOS WHERE "
                                              "ID_SIS_TABLA_FOLIOS = 21")}))
            << motor;
    }
}

// Without a module assigned to svr and without the global one, calls must report the missing
// connection instead of crashing.
TEST(SinConexion, ErrorClaro)
{
    TdtmModDatosSvrKEBComun svr;
    QString error;
    // Precondition of the test: a global module left over from elsewhere could give svr a
    // connection.
    ASSERT_EQ(frmModDatos, nullptr);
    EXPECT_FALSE(svr.InsertaFoliosInv(1, error));
    EXPECT_EQ(error, QStringLiteral("No hay una conexión abierta con la base de datos."));
    // The cost is 0 here as well, so the error text is what sets a failed call apart from a part
    // that costs nothing.
    EXPECT_EQ(svr.getCostoUnitario(1, 1, error), 0);
    EXPECT_EQ(error, QStringLiteral("No hay una conexión abierta con la base de datos."));
}

} // namespace
