#pragma once

// The requests family's upgrade packs, in pack order: entry n - 1 belongs to
// pack n. The new-database rows record exactly these packs; the upgrade engine
// looks for exactly these keys. Texts are UTF-8.
inline constexpr int PAQUETES_VRB = 4;

inline constexpr const char *ARR_PAQUETES_VRB[PAQUETES_VRB] = {
    "PACK_0001",
    "PACK_0002",
    "PACK_0003",
    "PACK_0004",
};

inline constexpr const char *ARR_DESC_PAQUETES_VRB[PAQUETES_VRB] = {
    "Solicitudes se cambia longitud de campo contraseña en conecciones externas",
    "Usuarios preparados para QZHosting",
    "Se habilita la encuesta de satisfacción",
    "Solicitudes preparado para QR en la App de Solicitudes",
};
