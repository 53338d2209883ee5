#include "SQLFechaScriptKEB.h"
#include "modDatosTipos.h"

QString SQLFechaScriptDia(int pintProveedor, const QDate &pFecha)
{
    const auto d = [&] { return QStringLiteral("'%1'").arg(pFecha.toString(QStringLiteral("yyyy-MM-dd"))); };
    switch (pintProveedor) {
    case INT_PRV_BD_SQLSRV:
        return QStringLiteral("CONVERT(DATETIME,%1,102)").arg(d());
    case INT_PRV_BD_ORACLE:
        return QStringLiteral("TO_DATE(%1, 'yyyy-mm-dd')").arg(d());
    case INT_PRV_BD_FIREBI:
        return QStringLiteral("CAST(%1 AS TIMESTAMP)").arg(d());
    case INT_PRV_BD_ACCESS:
        return QStringLiteral("DATE()");
    case INT_PRV_BD_MARIA:
    case INT_PRV_BD_MYSQL:
    case INT_PRV_QZ_CLOUD:
        return QStringLiteral("STR_TO_DATE(%1, '%Y-%m-%d')").arg(d());
    default:
        return QStringLiteral("''");
    }
}

QString SQLFechaScript(int pintProveedor)
{
    if (pintProveedor == INT_PRV_BD_ACCESS)
        return SQLFechaScriptDia(pintProveedor, {});
    return SQLFechaScriptDia(pintProveedor, QDate::currentDate());
}
