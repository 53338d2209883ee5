// Unit cost of a spare part by the costing method.
#include "QZError.h"
#include "grFuncSQL.h"
#include "modConfServicios.h"
#include "modConstKEB.h"
#include "modDatos.h"
#include "modDatosSvrKEBComun.h"
#include "modDatosSvrKEBComun_p.h"

using namespace KebComun;

namespace {
// These three values select the branch in getCostoUnitario. Any other value matches none of them,
// so the cost then comes from the last movement.
constexpr int COSTEO_PROMEDIO = 1;
constexpr int COSTEO_PEPS = 2;
constexpr int COSTEO_UEPS = 3;

// Gives the quoted literal that the detail and kardex queries compare with TIPO_CATALOGO, next to
// the part id.
QString Repuesto() { return QuotedStr(QStringLiteral("R")); }

// Movements joined with their details on id and warehouse.
QString MovimientosDetalles()
{
    // Both columns are needed in the join: if two warehouses held the same movement id, joining on
    // the id alone would pair a movement with the other warehouse's details.
    const T mov = T::MOVIMIENTOS_INVENTARIO, det = T::DETALLE_MOVTOS_INVENT;
    return SQLJoin(TablaKeb(mov), TTipoJoin::opInner, TablaKeb(det),
                   {TablaCampoKeb(mov, C::ID_MOVIMIENTOS_INVENTARIO) + QStringLiteral(" = ")
                        + TablaCampoKeb(det, C::ID_MOVIMIENTOS_INVENTARIO),
                    TablaCampoKeb(mov, C::ID_CAT_ALMACENES) + QStringLiteral(" = ")
                        + TablaCampoKeb(det, C::ID_CAT_ALMACENES)});
}

// The part's details in the warehouse.
QString CondicionDetalles(qint64 pintIdRepuesto, qint64 pintIdCatAlmacen)
{
    // The text starts with WHERE and is left open at the end, so a caller can append further
    // terms, as CostoEntrada does with " and ... > 0". Columns carry their table because the
    // callers use it over joins.
    const T det = T::DETALLE_MOVTOS_INVENT;
    return FormatoSQL(QStringLiteral("WHERE %s = %d and %s = %d and %s = %s"),
                      {TablaCampoKeb(det, C::ID_CAT_ALMACENES), N(pintIdCatAlmacen),
                       TablaCampoKeb(det, C::ID_CAT_RPTOS_DWOR), N(pintIdRepuesto),
                       TablaCampoKeb(det, C::TIPO_CATALOGO), Repuesto()});
}

// Turns both ways a query can fail, an error text or a null reader, into EQZError. Callers can
// therefore use the result without a null check, but must still call Next before reading values.
TDBXReaderPtr Lee(TfrmModDatos &m, const QString &pustSQL)
{
    QString error;
    TDBXReaderPtr r = m.SelecSQL(pustSQL, error);
    if (!error.isEmpty())
        throw EQZError(error);
    if (!r)
        throw EQZError(Tr("No hay una conexión abierta con la base de datos."));
    return r;
}
} // namespace

int TdtmModDatosSvrKEBComun::TipoCosteo()
{
    // The lambda yields 0 when the option is empty or not an integer, and 0 is none of the three
    // costing constants.
    return TipoCosteoKeb3([this] {
        bool ok = false;
        const int opcion = OpcionGeneral(QStringLiteral("TIPO_COSTEO")).toInt(&ok);
        return ok ? opcion : 0;
    });
}

// Finds the unit cost of the first or last entry that still has stock in the pExistencia column,
// converted with its movement's rate. Returns -1 when no entry qualifies, which getCostoUnitario
// takes as "not found"; query errors leave as EQZError.
double TdtmModDatosSvrKEBComun::CostoEntrada(qint64 pintIdRepuesto, qint64 pintIdCatAlmacen, TCamposKeb pExistencia,
                                             bool pbolUltima)
{
    const T mov = T::MOVIMIENTOS_INVENTARIO, ent = T::DETALLE_MOVTOS_ENTRADA, det = T::DETALLE_MOVTOS_INVENT;
    const QString desde = SQLJoin(
        MovimientosDetalles(), TTipoJoin::opInner, TablaKeb(ent),
        {TablaCampoKeb(det, C::ID_DETALLE_MOVTOS_INVENT) + QStringLiteral(" = ")
             + TablaCampoKeb(ent, C::ID_DETALLE_MOVTOS_INVENT),
         TablaCampoKeb(det, C::ID_MOVIMIENTOS_INVENTARIO) + QStringLiteral(" = ")
             + TablaCampoKeb(ent, C::ID_MOVIMIENTOS_INVENTARIO),
         TablaCampoKeb(det, C::ID_CAT_ALMACENES) + QStringLiteral(" = ") + TablaCampoKeb(ent, C::ID_CAT_ALMACENES)});
    // Used-up entries are left out here, so the first row of the ordered result is the one that
    // sets the cost.
    const QString condicion = CondicionDetalles(pintIdRepuesto, pintIdCatAlmacen)
                              + FormatoSQL(QStringLiteral(" and %s > 0"), {TablaCampoKeb(ent, pExistencia)});
    // Entry order: the movement's date and id, then the entry's place in its
    // movement and its id; the rate is that of the entry's own movement.
    const QString sentido = pbolUltima ? QStringLiteral(" DESC") : QString();
    // DESC applies to a single column in SQL, so it is added to each of the four keys. With it on
    // the last key only, the dates would still run from oldest to newest.
    QStringList orden;
    for (const QString &c : {TablaCampoKeb(mov, C::FECHA_MOVIMIENTOS_INVENTARIO),
                             TablaCampoKeb(mov, C::ID_MOVIMIENTOS_INVENTARIO),
                             TablaCampoKeb(ent, C::ORDEN_DET_MOVTO_ENTRADA),
                             TablaCampoKeb(ent, C::ID_DETALLE_MOVTOS_ENTRADA)})
        orden << c + sentido;
    const QString sql = FormatoSQL(QStringLiteral("SELECT %s, %s FROM %s %s ORDER BY %s"),
                                   {TablaCampoKeb(ent, C::COSTO_UNITA_DET_MOVTO_ENTRADA),
                                    TablaCampoKeb(mov, C::TIPO_CAMBIO_MOVIMIENTO_KEB), desde, condicion,
                                    orden.join(QStringLiteral(", "))});
    TDBXReaderPtr r = Lee(Modulo(), sql);
    // Only one row is read; the ordering has already put the wanted entry first.
    if (!r->Next())
        return -1;
    const double costo = Real(r->Valor(0));
    // A rate stored as null (-1 when written) counts as 1.
    const double cambio = r->EsNulo(1) ? 1.0 : Real(r->Valor(1));
    // For example, a cost of 10 with a rate of 17.5 gives 175, and with a null rate it stays 10.
    return costo * cambio;
}

// Tries the configured costing method first and falls back to the last movement when that gives no
// cost. The result is 0 both on failure and when no cost can be worked out, so callers must look
// at pustError to tell them apart.
double TdtmModDatosSvrKEBComun::getCostoUnitario(qint64 pintIdRepuesto, qint64 pintIdCatAlmacen, QString &pustError)
{
    // -1 marks "no cost yet" through all the branches; the fallback runs only while it is still
    // there.
    double costo = -1;
    const bool bien = QZCapturaError(pustError, [&] {
        TfrmModDatos &m = Modulo();
        switch (TipoCosteo()) {
        case COSTEO_PROMEDIO: {
            const QString condicion =
                FormatoSQL(QStringLiteral("WHERE %s = %d and %s = %d and %s = %s"),
                           {CampoKeb(C::ID_CAT_ALMACENES), N(pintIdCatAlmacen), CampoKeb(C::ID_CAT_RPTOS_DWOR),
                            N(pintIdRepuesto), CampoKeb(C::TIPO_CATALOGO), Repuesto()});
            TDBXReaderPtr r = Lee(m, SQLSelect(TablaKeb(T::KARDEX_RPTOS_DWOR), condicion, {}));
            if (r->Next()) {
                const double existencia = Real(r->Valor(CampoKeb(C::EXISTENCIA_ACTUAL)));
                // Stock of zero or less leaves -1 in place, which avoids the division and leads to
                // the fallback. Otherwise, with entries of 1000, outputs of 400 and 30 in stock,
                // the cost is (1000 - 400) / 30 = 20.
                if (existencia > 0)
                    costo = (Real(r->Valor(CampoKeb(C::COSTOT_ENTRADA))) - Real(r->Valor(CampoKeb(C::COSTOT_SAL_PROM))))
                            / existencia;
            }
            break;
        }
        case COSTEO_PEPS:
            costo = CostoEntrada(pintIdRepuesto, pintIdCatAlmacen, C::EXIST_PEPS_DET_MOVTO_ENTRADA, false);
            break;
        case COSTEO_UEPS:
            costo = CostoEntrada(pintIdRepuesto, pintIdCatAlmacen, C::EXIST_UEPS_DET_MOVTO_ENTRADA, true);
            break;
        default:
            break;
        }
        // This return leaves only the lambda; the method still goes on to its own return below. A
        // computed cost of 0 counts as found and is kept.
        if (costo != -1)
            return;
        const T mov = T::MOVIMIENTOS_INVENTARIO, det = T::DETALLE_MOVTOS_INVENT;
        // Within a day the later movement and detail are the last.
        const QString sql = FormatoSQL(QStringLiteral("SELECT %s, %s FROM %s %s ORDER BY %s, %s, %s"),
                                       {TablaCampoKeb(det, C::CANTIDAD_DETALLE_MOVTO_KEB),
                                        TablaCampoKeb(det, C::COSTO_TOTAL_DETALLE_MOVTO_KEB), MovimientosDetalles(),
                                        CondicionDetalles(pintIdRepuesto, pintIdCatAlmacen),
                                        TablaCampoKeb(mov, C::FECHA_MOVIMIENTOS_INVENTARIO),
                                        TablaCampoKeb(mov, C::ID_MOVIMIENTOS_INVENTARIO),
                                        TablaCampoKeb(det, C::ID_DETALLE_MOVTOS_INVENT)});
        TDBXReaderPtr r = Lee(m, sql);
        double cantidad = 0, total = 0;
        bool hay = false;
        // Each row overwrites the one before, so after the loop the values are those of the last
        // row in ascending order. Rows of (10, 50) and (4, 30) leave 4 and 30, a cost of 7.5.
        while (r->Next()) {
            hay = true;
            cantidad = Real(r->Valor(0));
            total = Real(r->Valor(1));
        }
        // No rows, or a last quantity of zero or less, gives 0 and not the -1 mark, so the mark
        // never reaches the caller from here.
        costo = hay && cantidad > 0 ? total / cantidad : 0;
    });
    return bien ? costo : 0;
}
