qz_add_test(NAME datalayer_ayuda
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/ayuda_test.cpp
  LIBS qz_datalayer Qt6::Sql
  FIXTURES mariadb)
