qz_add_test(NAME dataservices_calendario
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/modCliMtto_test.cpp ${CMAKE_CURRENT_LIST_DIR}/modConfServicios_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/modSvrMtto_test.cpp
  LIBS qz_dataservices_pruebas
  FIXTURES mariadb)
