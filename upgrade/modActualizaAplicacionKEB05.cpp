#include "modActualizaAplicacion.h"
#include "modDialectoSQL.h"
#include "modPaquetesKEB.h"
#include "modTextosMotor.h"

// Inventory and tools packs 5 to 8.

bool TdmModActualizaAplicacion::AplicaPaqueteKEB5()
{
    return PaqueteKEB(5, [this] {
        const QString historial = TabKeb.GetNombreTablas(TTablasKeb::HIST_MOVIMIENTOS_INVENTARIO);
        const QString formato =
            TextoMotor(intCveProveedor(), QStringLiteral("ALTER TABLE %s ADD %s DATETIME NULL"),
                       QStringLiteral("ALTER TABLE %s ADD %s DATE"), QStringLiteral("ALTER TABLE %s ADD %s TIMESTAMP"),
                       QStringLiteral("ALTER TABLE %s ADD %s datetime"));
        // A column already there is kept: its add would fail at every login.
        for (TCamposKeb campo :
             {TCamposKeb::FECINI_MOVIMIENTOS_INVENTARIO, TCamposKeb::FECFIN_MOVIMIENTOS_INVENTARIO}) {
            const QString columna = CamposKeb.GetNombreCampos(campo);
            if (!ExisteColumna(historial, columna))
                EjecutaPaso(FormatoSQL(formato, {historial, columna}));
        }
    });
}

bool TdmModActualizaAplicacion::AplicaPaqueteKEB6()
{
    return PaqueteKEB(6, [this] {
        EnsanchaColumna(TabKeb.GetNombreTablas(TTablasKeb::CAT_DIVISAS),
                        CamposKeb.GetNombreCampos(TCamposKeb::SIMBOLO_CAT_DIVISAS), 8);
    });
}

bool TdmModActualizaAplicacion::AplicaPaqueteKEB7()
{
    return PaqueteKEB(7, [this] {
        const QString entrada = TabKeb.GetNombreTablas(TTablasKeb::DETALLE_MOVTOS_ENTRADA);
        const QString detalle = TabKeb.GetNombreTablas(TTablasKeb::DETALLE_MOVTOS_INVENT);
        const QString movimientos = TabKeb.GetNombreTablas(TTablasKeb::MOVIMIENTOS_INVENTARIO);
        const QString almacen = CamposKeb.GetNombreCampos(TCamposKeb::ID_CAT_ALMACENES);
        const QString movimiento = CamposKeb.GetNombreCampos(TCamposKeb::ID_MOVIMIENTOS_INVENTARIO);
        const QString idDetalle = CamposKeb.GetNombreCampos(TCamposKeb::ID_DETALLE_MOVTOS_INVENT);
        EjecutaPaso(FormatoSQL(
            QStringLiteral("UPDATE %s SET %s = 0, %s = 0, %s = 0 WHERE EXISTS(SELECT * FROM %s INNER JOIN %s       ON "
                           "(%s.%s = %s.%s AND %s.%s = %s.%s) WHERE %s.%s = 1 AND %s.%s = %s.%s  AND %s.%s = %s.%s AND "
                           "%s.%s = %s.%s)"),
            {entrada,
             CamposKeb.GetNombreCampos(TCamposKeb::EXIST_PEPS_DET_MOVTO_ENTRADA),
             CamposKeb.GetNombreCampos(TCamposKeb::EXIST_PROM_DET_MOVTO_ENTRADA),
             CamposKeb.GetNombreCampos(TCamposKeb::EXIST_UEPS_DET_MOVTO_ENTRADA),
             detalle,
             movimientos,
             detalle,
             almacen,
             movimientos,
             almacen,
             detalle,
             movimiento,
             movimientos,
             movimiento,
             movimientos,
             CamposKeb.GetNombreCampos(TCamposKeb::ESCANC_MOVIMIENTOS_INVENTARIO),
             entrada,
             almacen,
             detalle,
             almacen,
             entrada,
             movimiento,
             detalle,
             movimiento,
             entrada,
             idDetalle,
             detalle,
             idDetalle}));
    });
}

bool TdmModActualizaAplicacion::AplicaPaqueteKEB8()
{
    return PaqueteKEB(8, [this] {
        const QString kardex = TabKeb.GetNombreTablas(TTablasKeb::KARDEX_RPTOS_DWOR);
        const QString detalle = TabKeb.GetNombreTablas(TTablasKeb::DETALLE_MOVTOS_INVENT);
        const QString refaccion = CamposKeb.GetNombreCampos(TCamposKeb::ID_CAT_RPTOS_DWOR);
        const QString almacen = CamposKeb.GetNombreCampos(TCamposKeb::ID_CAT_ALMACENES);
        const QString catalogo = CamposKeb.GetNombreCampos(TCamposKeb::TIPO_CATALOGO);
        CreaIndiceSiFalta(kardex, QStringLiteral("IX_KDX_RPTO"),
                          FormatoSQL(QStringLiteral("CREATE INDEX IX_KDX_RPTO ON %s (%s)"), {kardex, refaccion}));
        CreaIndiceSiFalta(kardex, QStringLiteral("IX_KDX_ALM"),
                          FormatoSQL(QStringLiteral("CREATE INDEX IX_KDX_ALM ON %s (%s)"), {kardex, almacen}));
        CreaIndiceSiFalta(kardex, QStringLiteral("IX_KDX_RPTO_ALM"),
                          FormatoSQL(QStringLiteral("CREATE INDEX IX_KDX_RPTO_ALM ON %s (%s, %s, %s)"),
                                     {kardex, almacen, refaccion, catalogo}));
        CreaIndiceSiFalta(detalle, QStringLiteral("IX_MOVTO_RPTO_ALM"),
                          FormatoSQL(QStringLiteral("CREATE INDEX IX_MOVTO_RPTO_ALM ON %s (%s, %s, %s)"),
                                     {detalle, catalogo, almacen, refaccion}));
    });
}
