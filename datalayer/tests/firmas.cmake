qz_add_test(NAME datalayer_firmas
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/modDatosCliQZComun_test.cpp
  LIBS qz_datalayer
  FIXTURES mariadb)
