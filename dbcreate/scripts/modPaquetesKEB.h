#pragma once

// The inventory and tools families' upgrade packs (one list for both), in pack
// order: entry n - 1 belongs to pack n. The new-database rows record exactly
// these packs; the upgrade engine looks for exactly these keys. Texts are UTF-8.
inline constexpr int PAQUETES_KEB = 14;

inline constexpr const char *ARR_PAQUETES_KEB[PAQUETES_KEB] = {
    "PACK_0001", "PACK_0002", "PACK_0003", "PACK_0004", "PACK_0005", "PACK_0006", "PACK_0007",
    "PACK_0008", "PACK_0009", "PACK_0010", "PACK_0011", "PACK_0012", "PACK_0013", "PACK_0014",
};

inline constexpr const char *ARR_DESC_PAQUETES_KEB[PAQUETES_KEB] = {
    "Actualización del manejo de la divisa local",
    "Creación de tabla para relacionar selección de registros",
    "Actualización de la tabla para manejo de registros seleccionados",
    "Actualización de la tabla de empleados",
    "Implementación del proceso de cierres",
    "Actualización del catálogo de divisas",
    "Optimización de cancelación de documentos",
    "Optimización de consultas del módulo de almacen",
    "Implementación de permisos por usuario",
    "Implementación de multialmacenes para inventarios externos",
    "Implementación de impresión y exportación de historiales",
    "Optimización del proceso de cierre",
    "Implementación de la carga de clasificaciones al ligar inventarios externos",
    "Optimización del proceso de abastecimiento",
};
