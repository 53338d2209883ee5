#pragma once
#include <QDateTime>
#include <QString>
#include "grConst.h"
#include "modScriptsComun.h"

// The statement without its trailing line comment: everything from the first
// "--" on is removed; the rest, blanks included, is returned as it is.
QString QuitaComentarioSQL(const QString &pustTexto);

// A database name that a script may carry inside a quoted value: false, with
// the reason, when it holds what the script runner would take for a comment or
// a statement end ("--", ";"), a line break or a backslash.
bool NombreBDValidoEnScript(const QString &pustNombreBD, QString &pustError);

// An installation setting that a script line may carry: no control character,
// ";" or "--".
bool AjusteValidoEnScript(const QString &pustValor);

// The date part of pFecha as the SQL literal of the engine (TProveedorBD code) for
// the rows of a new-database script, the date written yyyy-mm-dd; empty for an
// engine without one.
QString SQLFechaScript(int pintProveedor, const QDateTime &pFecha);

// The script of a new database of the family for the engine: the structure
// always; with pbAgregaInserts also the rows and then the default options
// (pbDesdeMigrar leaves out the main family's equipment and failure types, which
// a migration brings). pLista receives the new list; families other than 0 to 3
// leave it as it was. False, with the reason and pLista unchanged, when a piece
// cannot be built (an engine without a structure text, a database name or an
// installation setting that a script cannot carry).
bool ObtieneScriptNuevaBD(TTipoPadre pSistPadre, int pintProveedor, const QString &pustNombreBD,
                          bool pbAgregaInserts, TListaScript &pLista, bool pbDesdeMigrar, QString &pustError);
