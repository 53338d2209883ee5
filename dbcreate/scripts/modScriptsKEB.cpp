#include "modScriptsKEB.h"
#include "modDatosTipos.h"
#include "modDialectoSQL.h"
#include "modRelojScripts.h"

QString SQLFechaScript(int pintProveedor)
{
    auto fecha = [] { return QuotedStr(AhoraScripts().date().toString(QStringLiteral("yyyy-MM-dd"))); };
    switch (pintProveedor) {
    case INT_PRV_BD_SQLSRV:
        return QStringLiteral("CONVERT(DATETIME,") + fecha() + QStringLiteral(",102)");
    case INT_PRV_BD_ORACLE:
        return QStringLiteral("TO_DATE(") + fecha() + QStringLiteral(", 'yyyy-mm-dd')");
    case INT_PRV_BD_FIREBI:
        return QStringLiteral("CAST(") + fecha() + QStringLiteral(" AS TIMESTAMP)");
    case INT_PRV_BD_ACCESS:
        return QStringLiteral("DATE()");
    case INT_PRV_BD_MARIA:
    case INT_PRV_BD_MYSQL:
    case INT_PRV_QZ_CLOUD:
        return QStringLiteral("STR_TO_DATE(") + fecha() + QStringLiteral(", '%Y-%m-%d')");
    default:
        return QStringLiteral("''");
    }
}
