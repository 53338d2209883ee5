#pragma once
#include <QString>

// The statement without its trailing line comment: everything from the first
// "--" on is removed; the rest, blanks included, is returned as it is.
QString QuitaComentarioSQL(const QString &pustTexto);

// A database name that a script may carry inside a quoted value: false, with
// the reason, when it holds what the script runner would take for a comment or
// a statement end ("--", ";"), a line break or a backslash.
bool NombreBDValidoEnScript(const QString &pustNombreBD, QString &pustError);
