qz_add_test(NAME dataservices_kebmovimientos
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/modDatosSvrKEBComun_test.cpp
  LIBS qz_dataservices_pruebas
  FIXTURES mariadb)
