#pragma once
// The descriptions of every pack as the table of all packs writes them, typed here so that a
// slip in the engine's own arrays shows (pack 8's text is ours: the table leaves it to us).

inline constexpr const char *DESCRIPCIONES_QZ[] = {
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

inline constexpr const char *DESCRIPCIONES_VRB[] = {
    "Solicitudes se cambia longitud de campo contraseña en conecciones externas",
    "Usuarios preparados para QZHosting",
    "Se habilita la encuesta de satisfacción",
    "Solicitudes preparado para QR en la App de Solicitudes",
};

inline constexpr const char *DESCRIPCIONES_KEB[] = {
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
