#pragma once
#include <QString>
#include "modScriptsComun.h"

// Structure text of a new main-family database: each routine returns one half
// (the first 70 tables, or the last 48) for its engine. MariaDB gets the lines of
// MySQL; the hosted MySQL service (8) uses the MySQL routines.
TListaScript ScriptTablasQZ1SQLServer();
TListaScript ScriptTablasQZ2SQLServer();
TListaScript ScriptTablasQZ1Oracle();
TListaScript ScriptTablasQZ2Oracle();
TListaScript ScriptTablasQZ1Firebird();
TListaScript ScriptTablasQZ2Firebird();
TListaScript ScriptTablasQZ1MySQL();
TListaScript ScriptTablasQZ2MySQL();
TListaScript ScriptTablasQZ1MariaDB();
TListaScript ScriptTablasQZ2MariaDB();

// Sets pLista to the whole structure text of the engine (first half, then the
// second). False, with an empty list, for an engine code without a text.
bool ScriptTablasQZ(int pintProveedor, TListaScript &pLista);

// Default rows of OPCION, three lines each ("INSERT ...", "VALUES (...)", "GO"),
// every option in languages 1, 2 and 3, ending with the database key option
// GENERAL/CVE_BD that holds the database name. The dates come from the local
// clock. An empty list, with the reason, for a name that cannot stand in a script.
TListaScript ScriptOpcionesQZ(int pintProveedor, const QString &pustNombreBD, QString &pustError);
