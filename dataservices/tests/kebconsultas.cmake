qz_add_test(NAME dataservices_kebconsultas
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/modDatosSvrKEBComunConsultas_test.cpp
  LIBS qz_dataservices_pruebas
  FIXTURES mariadb)
