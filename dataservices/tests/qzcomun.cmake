qz_add_test(NAME dataservices_qzcomun
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/modDatosSvrQZComun_test.cpp
  LIBS qz_dataservices_pruebas
  FIXTURES mariadb)
