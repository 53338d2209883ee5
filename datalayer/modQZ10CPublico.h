#pragma once
#include <QString>
#include <array>

// True when every character of pustTexto is a letter, a number, one of "_-\.:"
// or a character of pustExtra.
bool ValidaCaracteres(const QString &pustTexto, const QString &pustExtra);

// Column names of the local access store, index 0 to 38: groups of eight (ID,
// ACCESO, DESC, PROVEEDOR_BD, SERVIDOR_BD, NOMBRE_BD, USUARIO, CONTRASENIA) for
// QZ (0), KEB (8) and DWO (16), the creation dates of the three (24 to 26),
// ACTIVA, ES_EJEMPLOS, NOMOSTRARINI (27 to 29), then VRB's group (30) and date (38).
extern const std::array<QString, 39> ARR_CAMPOS_QZ10C;
