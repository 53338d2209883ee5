#pragma once
#include <QString>
#include "modScriptsComun.h"

// Scripts of a new requests-family database. Empty until the requests family's
// structure, rows and options are written.

// Sets pLista to the structure text of the engine; false for an engine without one.
bool ScriptTablasVrb(int pintProveedor, TListaScript &pLista);
TListaScript ScriptDatosVrb1(int pintProveedor);
TListaScript ScriptDatosVrb2();
// Default options; an empty list, with the reason, for a name that cannot stand in a script.
TListaScript ScriptOpcionesVrb(int pintProveedor, const QString &pustNombreBD, QString &pustError);
