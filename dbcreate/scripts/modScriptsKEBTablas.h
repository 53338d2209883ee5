#pragma once
#include "modScriptsComun.h"

// Structure text of a new inventory or tools database (one schema for both
// families): each routine returns one half (the first 26 tables, or the last 67)
// for its engine, three banner comment lines before each table. The MariaDB
// routines return the lines of MySQL; the hosted MySQL service (8) uses MySQL's.
TListaScript ScriptTablasKEB1SQLServer();
TListaScript ScriptTablasKEB2SQLServer();
TListaScript ScriptTablasKEB1Oracle();
TListaScript ScriptTablasKEB2Oracle();
TListaScript ScriptTablasKEB1Firebird();
TListaScript ScriptTablasKEB2Firebird();
TListaScript ScriptTablasKEB1MariaDB();
TListaScript ScriptTablasKEB2MariaDB();
TListaScript ScriptTablasKEB1MySQL();
TListaScript ScriptTablasKEB2MySQL();

// Sets pLista to the whole structure text of the engine (first half, then the
// second). False, with an empty list, for an engine code without a text.
bool ScriptTablasKEB(int pintProveedor, TListaScript &pLista);
