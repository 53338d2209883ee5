/*
 * Picks the table-creation text of an inventory or tools database by engine. The per-engine
 * routines only choose a dialect and a half, and LineasEstructuraKEB supplies the lines;
 * ScriptTablasKEB joins both halves for an engine code.
 */
#include "modScriptsKEBTablas.h"
#include "EstructuraNuevaBD.h"
#include "modDatosTipos.h"

TListaScript ScriptTablasKEB1SQLServer() { return LineasEstructuraKEB(TDialectoEstructura::deSQLServer, 1); }
TListaScript ScriptTablasKEB2SQLServer() { return LineasEstructuraKEB(TDialectoEstructura::deSQLServer, 2); }
TListaScript ScriptTablasKEB1Oracle() { return LineasEstructuraKEB(TDialectoEstructura::deOracle, 1); }
TListaScript ScriptTablasKEB2Oracle() { return LineasEstructuraKEB(TDialectoEstructura::deOracle, 2); }
TListaScript ScriptTablasKEB1Firebird() { return LineasEstructuraKEB(TDialectoEstructura::deFirebird, 1); }
TListaScript ScriptTablasKEB2Firebird() { return LineasEstructuraKEB(TDialectoEstructura::deFirebird, 2); }
// Delegates to the MySQL routine, so a change to the MySQL text reaches MariaDB as well.
TListaScript ScriptTablasKEB1MariaDB() { return ScriptTablasKEB1MySQL(); }
TListaScript ScriptTablasKEB2MariaDB() { return ScriptTablasKEB2MySQL(); }
TListaScript ScriptTablasKEB1MySQL() { return LineasEstructuraKEB(TDialectoEstructura::deMySQL, 1); }
TListaScript ScriptTablasKEB2MySQL() { return LineasEstructuraKEB(TDialectoEstructura::deMySQL, 2); }

// The list is assigned, not appended to, so whatever the caller had in pLista is lost on success
// and on failure alike.
bool ScriptTablasKEB(int pintProveedor, TListaScript &pLista)
{
    switch (pintProveedor) {
    case INT_PRV_BD_SQLSRV:
        pLista = ScriptTablasKEB1SQLServer() + ScriptTablasKEB2SQLServer();
        return true;
    case INT_PRV_BD_ORACLE:
        pLista = ScriptTablasKEB1Oracle() + ScriptTablasKEB2Oracle();
        return true;
    case INT_PRV_BD_FIREBI:
        pLista = ScriptTablasKEB1Firebird() + ScriptTablasKEB2Firebird();
        return true;
    case INT_PRV_BD_MARIA:
        pLista = ScriptTablasKEB1MariaDB() + ScriptTablasKEB2MariaDB();
        return true;
    case INT_PRV_BD_MYSQL:
    // The hosted service shares the MySQL branch and has no routines of its own.
    case INT_PRV_QZ_CLOUD:
        pLista = ScriptTablasKEB1MySQL() + ScriptTablasKEB2MySQL();
        return true;
    default:
        // Cleared so that a caller who ignores the result cannot run lines left from an earlier
        // call.
        pLista.clear();
        return false;
    }
}
