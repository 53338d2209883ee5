#pragma once
#include <QString>

// True when every character of pustTexto is a letter, a number, one of "_-\.:"
// or a character of pustExtra.
bool ValidaCaracteres(const QString &pustTexto, const QString &pustExtra);
