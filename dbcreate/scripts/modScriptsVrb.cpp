#include "modScriptsVrb.h"
#include "modDatosTipos.h"

bool ScriptTablasVrb(int pintProveedor, TListaScript &pLista)
{
    pLista.clear();
    switch (pintProveedor) {
    case INT_PRV_BD_SQLSRV:
    case INT_PRV_BD_ORACLE:
    case INT_PRV_BD_FIREBI:
    case INT_PRV_BD_MARIA:
    case INT_PRV_BD_MYSQL:
    case INT_PRV_QZ_CLOUD:
        return true;
    default:
        return false;
    }
}

TListaScript ScriptDatosVrb1(int) { return {}; }

TListaScript ScriptDatosVrb2() { return {}; }

TListaScript ScriptOpcionesVrb(int, const QString &, QString &pustError)
{
    pustError.clear();
    return {};
}
