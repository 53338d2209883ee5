qz_add_test(NAME login_nuevas_bases
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/nuevasbases_test.cpp
  LIBS qz_login
  FIXTURES mariadb)
