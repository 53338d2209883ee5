qz_add_test(NAME service_fuentesbd
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/fuentesbd_test.cpp ${CMAKE_CURRENT_LIST_DIR}/BaseServicioPrueba.cpp
  LIBS qz_service qz_login Qt6::Sql
  FIXTURES mariadb)
