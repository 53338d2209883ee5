qz_add_test(NAME upgrade_fechas
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/fechas_test.cpp
  LIBS qz_upgrade qz_login
  FIXTURES mariadb)
