#include "SQLFechaScript.h"
#include "modDatosTipos.h"

QString SQLFechaScript(int pintProveedor, const QDateTime &pFecha)
{
    const QString ustFecha = QLatin1Char('\'') + pFecha.date().toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char('\'');
    switch (pintProveedor) {
    case INT_PRV_BD_SQLSRV:
        return QStringLiteral("CONVERT(DATETIME,") + ustFecha + QStringLiteral(",102)");
    case INT_PRV_BD_ORACLE:
        return QStringLiteral("TO_Date(") + ustFecha + QStringLiteral(", 'yyyy-mm-dd')");
    case INT_PRV_BD_FIREBI:
        return QStringLiteral("CAST(") + ustFecha + QStringLiteral(" AS TIMESTAMP)");
    case INT_PRV_BD_MARIA:
    case INT_PRV_BD_MYSQL:
    case INT_PRV_QZ_CLOUD:
        return QStringLiteral("STR_TO_DATE(") + ustFecha + QStringLiteral(", '%Y-%m-%d')");
    default:
        return {};
    }
}
