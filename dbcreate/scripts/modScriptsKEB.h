#pragma once
#include <QDate>
#include <QString>
#include "modScriptsComun.h"

// Row scripts of a new inventory (fKEB) or tools (fDWO) database. They only
// build text; an EQZError tells why a list could not be built (the initial
// administrator password of the installation is missing or not usable).

// Installation setting with the initial password of the built-in administrator.
inline constexpr const char *CLAVE_CONTRASENIA_ADMIN_KEB = "Administrador/ContraseniaInicialKEB";

// The setting's value, checked: at most 64 characters, no line break, ";" or
// "--" (the script runner would cut the statement there). Throws EQZError.
QString ContraseniaAdminInicialKEB();
// The same check at a routine boundary, for callers that must refuse before
// they create anything.
bool ValidaContraseniaAdminKEB(QString &pustError);

// Folio rows, warehouse, currency, languages, states, user types, built-in
// users and countries 1 to 145.
TListaScript ScriptDatosComunesKEB1();
// Countries 146 to 237 and the movement, costing, priority and transfer catalogues.
TListaScript ScriptDatosComunesKEB2();
// The rows of an inventory / tools database for the engine (TProveedorBD code),
// with the permission scripts and the indexes.
TListaScript ScriptDatosKEB(int pintProveedor);
TListaScript ScriptDatosDWO(int pintProveedor);

// Permission groups, modules of the family and group permissions, appended to
// the list; pbolInventario chooses the inventory modules (else the tools ones).
// Every statement stays valid when its lines are joined with nothing between.
bool ScriptPermisosKEB(TListaScript &pstlLista, bool pbolInventario);
// Process types of the transaction log and program groups; the same lines for
// either flag.
bool ScriptGruposProgramaKEB(TListaScript &pstlLista, bool pbolInventario);

// Today's date as an SQL expression of the engine (TProveedorBD code), for the
// rows of the inventory and tools scripts: "DATE()" for Access (3), the empty
// literal "''" for a code without a form of its own. Reads the scripts' clock
// (modRelojScripts) on every call.
QString SQLFechaScript(int pintProveedor);
// The same for a given day.
QString SQLFechaScriptDia(int pintProveedor, const QDate &pFecha);
