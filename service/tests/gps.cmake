qz_add_test(NAME service_gps SOURCES ${CMAKE_CURRENT_LIST_DIR}/gps_test.cpp LIBS qz_service)
qz_add_test(NAME service_gps_bd
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/gps_bd_test.cpp ${CMAKE_CURRENT_LIST_DIR}/BaseServicioPrueba.cpp
  LIBS qz_service qz_login Qt6::Sql)
