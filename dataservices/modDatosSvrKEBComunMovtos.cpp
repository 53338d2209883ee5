// Movements (MOVIMIENTOS_INVENTARIO), their details and the entry rows.
#include "QZError.h"
#include "grFuncSQL.h"
#include "modDatos.h"
#include "modDatosSvrKEBComun.h"
#include "modDatosSvrKEBComun_p.h"

using namespace KebComun;

namespace {
// The same folio type must go to GetFolioDoctoAlmacen and ActualizaFolioDoctoAlmacen, or the
// number read and the counter moved forward would belong to different series.
constexpr int TIPO_FOLIO_MOVIMIENTOS = 2;
}

// Takes a folio, writes the movement row, then its details through InsertaDetalleMov, and records
// the folio as used at the end. It opens no transaction, so a caller that wants the rows undone
// together after a failure has to hold one. An empty detail list still writes the movement.
bool TdtmModDatosSvrKEBComun::InsertaMovimiento(qint64 intIdCatAlmacen, qint64 intIdSisTipoMov,
                                                qint64 intIdCatCentCosto, qint64 intIdCatDivisa, qint64 intIdUsuario,
                                                const QString &ustRefMovInv, const QString &ustOrigenMovInv,
                                                const QString &ustDestinoMovInv, TDateTime dateFechaMovimiento,
                                                double floatTipoCambio, double floatMontoDivisa,
                                                double floatMontoNacional,
                                                const QList<TDetallesMovimientos> &arregloDettalesMovimientos,
                                                qint64 &pintIdMovimiento, QString &pustError)
{
    return QZCapturaError(pustError, [&] {
        const int almacen = int(intIdCatAlmacen);
        qint64 folio = -1;
        const QString texto = GetFolioDoctoAlmacen(TIPO_FOLIO_MOVIMIENTOS, almacen, folio);
        // The folio number doubles as the movement id. It is handed out before the insert runs, so
        // callers may rely on it only when the method returns true.
        pintIdMovimiento = folio;
        const QString sql = SQLInsert(TablaKeb(T::MOVIMIENTOS_INVENTARIO), ColumnasKeb(T::MOVIMIENTOS_INVENTARIO));
        // The values carry no column names: they match ColumnasKeb(T::MOVIMIENTOS_INVENTARIO) by
        // position, so a column added or moved there needs the same change here.
        const TArrValoresTiposDatos valores{Valor(ftLargeint, folio),
                                            Valor(ftLargeint, intIdCatAlmacen),
                                            Valor(ftString, texto),
                                            Valor(ftLargeint, intIdSisTipoMov),
                                            Valor(ftLargeint, intIdCatCentCosto),
                                            Valor(ftLargeint, intIdCatDivisa),
                                            Valor(ftLargeint, intIdUsuario),
                                            Valor(ftDateTime, dateFechaMovimiento),
                                            Valor(ftString, ustRefMovInv),
                                            Valor(ftString, ustOrigenMovInv),
                                            Valor(ftString, ustDestinoMovInv),
                                            Valor(ftFMTBcd, floatTipoCambio),
                                            ValorTal(ftFloat, floatMontoDivisa),
                                            ValorTal(ftFloat, floatMontoNacional),
                                            ValorTal(ftSmallint, 0)};
        QString error;
        if (!Modulo().EjecutaSQL(sql, error, valores))
            throw EQZError(error);
        // Details come after the movement row because they carry its id. The first one that fails
        // throws, which skips the remaining details and the folio update.
        for (const TDetallesMovimientos &d : arregloDettalesMovimientos)
            if (!InsertaDetalleMov(folio, intIdCatAlmacen, d, error))
                throw EQZError(error);
        // Last on purpose: the counter moves only once the movement and all its details have gone
        // in.
        if (!ActualizaFolioDoctoAlmacen(TIPO_FOLIO_MOVIMIENTOS, almacen, folio, error))
            throw EQZError(error);
    });
}

// Writes one detail under the given movement and, when the detail asks for it, links an earlier
// detail back to this movement. InsertaMovimiento calls it once per detail.
bool TdtmModDatosSvrKEBComun::InsertaDetalleMov(qint64 intIdMovimiento, qint64 intIdCatAlmacen,
                                                const TDetallesMovimientos &DetallesMovimientos,
                                                QString &pustErrorGral)
{
    const TDetallesMovimientos &d = DetallesMovimientos;
    return QZCapturaError(pustErrorGral, [&] {
        const QString sql = SQLInsert(TablaKeb(T::DETALLE_MOVTOS_INVENT), ColumnasKeb(T::DETALLE_MOVTOS_INVENT));
        // Matched by position with the columns of DETALLE_MOVTOS_INVENT; the movement and
        // warehouse come from the parameters, the rest from the detail.
        const TArrValoresTiposDatos valores{Valor(ftLargeint, d.intIdDetalle),
                                            Valor(ftLargeint, intIdMovimiento),
                                            Valor(ftLargeint, intIdCatAlmacen),
                                            Valor(ftInteger, d.intIdCatRepDwor),
                                            Valor(ftString, d.strTipoCatalogo),
                                            Valor(ftLargeint, d.intIdPadDetalle),
                                            ValorTal(ftFloat, d.floatCantidad),
                                            ValorTal(ftFloat, d.floatCostoTotal)};
        QString error;
        if (!Modulo().EjecutaSQL(sql, error, valores))
            throw EQZError(error);
        // An IdDetalleActualizar of -1 means there is no other detail to link. Otherwise that
        // detail, found by its own movement id but with this detail's warehouse and part, gets
        // intIdMovimiento as its parent.
        if (d.IdDetalleActualizar != -1
            && !ActualizaIdPadreDetalle(intIdMovimiento, d.IdDetalleActualizar, d.IdMovtoActualizar,
                                        int(intIdCatAlmacen), d.intIdCatRepDwor, error))
            throw EQZError(error);
    });
}

// Sets the parent column of one detail, found by detail, movement, warehouse and part together.
// The first parameter is the new value; the other four only locate the row.
bool TdtmModDatosSvrKEBComun::ActualizaIdPadreDetalle(qint64 pintIdMovtoPadre, qint64 pintIdDetalle, int pintIdMovto,
                                                      int pintIdAlmacen, int pintIdRptoDwor, QString &pustError)
{
    return QZCapturaError(pustError, [&] {
        // Bound where the engine takes values: one text for every detail.
        const bool enlaza = Modulo().ValoresEnlazados();
        // Gives either a named parameter such as ":COLUMN" or the number itself, so the same
        // condition template serves both kinds of engine.
        const auto valor = [enlaza](C pCampo, qint64 pintValor) {
            return enlaza ? QLatin1Char(':') + CampoKeb(pCampo) : N(pintValor);
        };
        const QString condicion = FormatoSQL(
            QStringLiteral("WHERE %s = %s AND %s = %s AND %s = %s AND %s = %s"),
            {CampoKeb(C::ID_DETALLE_MOVTOS_INVENT), valor(C::ID_DETALLE_MOVTOS_INVENT, pintIdDetalle),
             CampoKeb(C::ID_MOVIMIENTOS_INVENTARIO), valor(C::ID_MOVIMIENTOS_INVENTARIO, pintIdMovto),
             CampoKeb(C::ID_CAT_ALMACENES), valor(C::ID_CAT_ALMACENES, pintIdAlmacen), CampoKeb(C::ID_CAT_RPTOS_DWOR),
             valor(C::ID_CAT_RPTOS_DWOR, pintIdRptoDwor)});
        const QString sql = SQLUpdate(TablaKeb(T::DETALLE_MOVTOS_INVENT), condicion,
                                      {SQLSetUpdate(CampoKeb(C::ID_PAD_DET_MOVTOS_INVENT))});
        // The new parent id comes first because the SET clause precedes the WHERE clause in the
        // statement.
        TArrValoresTiposDatos valores{Valor(ftLargeint, pintIdMovtoPadre)};
        // These four follow the order of the condition: detail, movement, warehouse, part. They
        // are added only when the condition holds parameters; with literal numbers in the text
        // there would be more values than places for them.
        if (enlaza)
            valores << ValorTal(ftLargeint, pintIdDetalle) << ValorTal(ftInteger, pintIdMovto)
                    << ValorTal(ftInteger, pintIdAlmacen) << ValorTal(ftInteger, pintIdRptoDwor);
        QString error;
        if (!Modulo().EjecutaSQL(sql, error, valores))
            throw EQZError(error);
    });
}

// Replaces both amounts of a movement with the same figure, so the foreign and the national amount
// end up equal whatever exchange rate the row holds. With pdblMonto 250, both columns become 250.
bool TdtmModDatosSvrKEBComun::ActualizaMontoMovimiento(qint64 pintIdMovto, int pintIdAlmacen, double pdblMonto,
                                                       QString &pustError)
{
    return QZCapturaError(pustError, [&] {
        const QString condicion =
            FormatoSQL(QStringLiteral("WHERE %s = %d AND %s = %d"),
                       {CampoKeb(C::ID_MOVIMIENTOS_INVENTARIO), N(pintIdMovto), CampoKeb(C::ID_CAT_ALMACENES),
                        N(pintIdAlmacen)});
        const QString sql =
            SQLUpdate(TablaKeb(T::MOVIMIENTOS_INVENTARIO), condicion,
                      {SQLSetUpdate(CampoKeb(C::MONTO_DIVISA_MOVIMIENTO)),
                       SQLSetUpdate(CampoKeb(C::MONTO_NACIONAL_MOVIMIENTO))});
        QString error;
        // The amount is passed twice because each of the two SET items takes its own value.
        if (!Modulo().EjecutaSQL(sql, error, TArrValoresTiposDatos{ValorTal(ftFloat, pdblMonto), ValorTal(ftFloat, pdblMonto)}))
            throw EQZError(error);
    });
}

// Writes one entry row for a detail that belongs to the given movement and warehouse. The caller
// supplies the ids, the order number and the three stock figures; nothing is computed here.
bool TdtmModDatosSvrKEBComun::InsertaEntradas(qint64 pintIdDetalleEntrada, qint64 pintIdDetalle,
                                              qint64 pintIdMovimiento, int pintIdAlmacen, double pdblCantEntrada,
                                              double pdblCostoUnitario, double pdblExistProm, double pdblExistPEPS,
                                              double pdblExistUEPS, int pintOrden, QString &pustError)
{
    return QZCapturaError(pustError, [&] {
        const QString sql = SQLInsert(TablaKeb(T::DETALLE_MOVTOS_ENTRADA), ColumnasKeb(T::DETALLE_MOVTOS_ENTRADA));
        // The order follows the table's columns, not the signature: pdblExistProm comes before the
        // PEPS and UEPS figures among the parameters but after them here. All three are doubles,
        // so a swap would compile and store wrong figures.
        const TArrValoresTiposDatos valores{Valor(ftLargeint, pintIdDetalleEntrada),
                                            Valor(ftLargeint, pintIdDetalle),
                                            Valor(ftLargeint, pintIdMovimiento),
                                            Valor(ftInteger, pintIdAlmacen),
                                            ValorTal(ftFloat, pdblCantEntrada),
                                            Valor(ftFMTBcd, pdblCostoUnitario),
                                            Valor(ftFMTBcd, pdblExistPEPS),
                                            Valor(ftFMTBcd, pdblExistUEPS),
                                            Valor(ftFMTBcd, pdblExistProm),
                                            Valor(ftInteger, pintOrden)};
        QString error;
        if (!Modulo().EjecutaSQL(sql, error, valores))
            throw EQZError(error);
    });
}
