# Pictures of our own that the library loads by name (progress dialogs).
qt_add_resources(qz_datalayer "qz_iconos" PREFIX "/qz/iconos" BASE ${CMAKE_CURRENT_LIST_DIR}/iconos
  FILES ${CMAKE_CURRENT_LIST_DIR}/iconos/Exportar.png ${CMAKE_CURRENT_LIST_DIR}/iconos/Importar.png)
