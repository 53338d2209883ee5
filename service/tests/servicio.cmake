qz_add_test(NAME service_comun
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/modServicioComun_test.cpp
  LIBS qz_service)
qz_add_test(NAME service_medicion
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/TProcesaBasesMedicion_test.cpp ${CMAKE_CURRENT_LIST_DIR}/BaseServicioPrueba.cpp
  LIBS qz_service qz_login Qt6::Sql
  FIXTURES mariadb)
