# Row data of the inventory and tools scripts, read from the library's resources.
file(GLOB QZ_KEB_DATOS CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/data/keb_*.tsv)
qt_add_resources(qz_dbcreate qz_datos_keb PREFIX /keb BASE ${CMAKE_CURRENT_LIST_DIR}/data
  FILES ${QZ_KEB_DATOS})
