qz_add_test(NAME datalayer_conexion
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/modDatos_test.cpp
  LIBS qz_datalayer
  FIXTURES mariadb firebird)
qz_add_test(NAME datalayer_dialecto
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/modDialectoSQL_test.cpp
  LIBS qz_datalayer)
qz_add_test(NAME datalayer_folios
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/modDatosSvrPublico_test.cpp
  LIBS qz_datalayer
  FIXTURES mariadb)
