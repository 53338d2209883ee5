#pragma once
#include <QString>
#include <cstdint>
#include <vector>

// Pieces shared by the callers of the Firebird C API.
// A quoted SQL string literal.
QString FbLiteral(const QString &s);
// The text of a status vector, one line a message.
QString FbTextoEstado(const std::intptr_t *pEstado);
// Database parameter buffer with user, password and UTF-8 names.
std::vector<char> FbDpb(const QString &pustUsuario, const QString &pustContrasenia);
