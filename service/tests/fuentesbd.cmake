qz_add_test(NAME service_fuentesbd
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/fuentesbd_test.cpp
  LIBS qz_service qz_login
  FIXTURES mariadb)
