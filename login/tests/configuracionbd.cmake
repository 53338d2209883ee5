qz_add_test(NAME login_configuracion_bd
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/configuracionbd_test.cpp
  LIBS qz_login
  FIXTURES mariadb)
