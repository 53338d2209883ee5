#pragma once

// The main family's upgrade packs, in pack order: entry n - 1 belongs to pack n.
// The new-database rows record exactly these packs; the upgrade engine looks
// for exactly these keys. Texts are UTF-8.
inline constexpr int PAQUETES_QZ = 16;

inline constexpr const char *ARR_PAQUETES_QZ[PAQUETES_QZ] = {
    "PACK_0001", "PACK_0002", "PACK_0003", "PACK_0004", "PACK_0005", "PACK_0006", "PACK_0007", "PACK_0008",
    "PACK_0009", "PACK_0010", "PACK_0011", "PACK_0012", "PACK_0013", "PACK_0014", "PACK_0015", "PACK_0016",
};

inline constexpr const char *ARR_DESC_PAQUETES_QZ[PAQUETES_QZ] = {
    "QZ preparado para el flujo de recursos y el control de actualizaciones obligatorias",
    "QZ puede guardar graficas avanzadas y comparativos avanzados",
    "En graficas personalizadas se guardan tambien las recomendadas",
    "Actualización para el manejo de lecturas externas",
    "Actualización para el manejo de fuentes externas para buscar lecturas y mediciones",
    "Ajuste de Ids de adjuntos antes-despues, campo lecturas externas, fecha SP actual",
    "Ajuste de Ids de procedimientos de las actividades",
    "Grupo de permisos de técnico y ajuste del grupo de solo consulta",
    "Homologación de caracteres del campo descripción de no rutinario con descripción de solicitud",
    "Ubicación geografica y sincronización con plataformas de rastreo GPS mediante API",
    "Mediciones desde QZmobile",
    "Ajustes fuentes externas",
    "QZ preparado para QR. Las lecturas de los equipos, al ligarse a un plan ahora soportan miles de millones",
    "Permisos individuales para marcar, desmarcar, cerrar, reabrir y cancelar OTs",
    "QZ preparado para actualización de trabajos realizados desde QZmobile",
    "Se agrega el historico de mano de obra para responsables de OTs y movimientos desde QZmobile",
};
