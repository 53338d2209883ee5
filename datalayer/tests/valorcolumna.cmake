qz_add_test(NAME datalayer_valorcolumna
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/modValorColumna_test.cpp
  LIBS qz_datalayer
  FIXTURES mariadb)
