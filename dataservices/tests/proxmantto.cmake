qz_add_test(NAME dataservices_proxmantto
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/modCalculaProxMantto_test.cpp ${CMAKE_CURRENT_LIST_DIR}/modCalculaProxMantto_bd_test.cpp
  LIBS qz_dataservices_pruebas
  FIXTURES mariadb)
