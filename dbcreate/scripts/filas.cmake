# Row data of the new-database scripts, built into the library.
file(GLOB QZ_FILAS_DATOS CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/data/*.tsv)
qt_add_resources(qz_dbcreate filas_datos
  PREFIX "/qz/filas"
  BASE ${CMAKE_CURRENT_LIST_DIR}/data
  FILES ${QZ_FILAS_DATOS})
