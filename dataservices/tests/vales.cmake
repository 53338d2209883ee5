qz_add_test(NAME dataservices_vales
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/modDatosSvrKEBComunVales_test.cpp
  LIBS qz_dataservices_pruebas
  FIXTURES mariadb)
