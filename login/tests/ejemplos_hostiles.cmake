qz_add_test(NAME login_ejemplos_hostiles
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/ejemplos_hostiles_test.cpp
  LIBS qz_login Qt6::Sql
  FIXTURES mariadb)
