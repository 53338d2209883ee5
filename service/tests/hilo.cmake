qz_add_test(NAME service_hilo
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/TProcesaBases_test.cpp ${CMAKE_CURRENT_LIST_DIR}/BaseServicioPrueba.cpp
  LIBS qz_service qz_login Qt6::Sql
  FIXTURES mariadb)
