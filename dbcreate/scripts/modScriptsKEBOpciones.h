#pragma once
#include <QString>
#include "modScriptsComun.h"

// Default rows of OPCIONES_CONF of a new inventory (1) or tools (3) database, the
// same for both families and every engine: three lines each ("INSERT ...",
// "VALUES (...)", "GO"), every option in languages 1, 2 and 3, ending with the
// database key option GENERAL/CVE_BD that holds the database name. The date of
// the last backup is today's, from the local clock. An empty list, with the
// reason, for a name that cannot stand in a script.
TListaScript ScriptOpcionesKEB(int pintFamilia, int pintProveedor, const QString &pustNombreBD, QString &pustError);
