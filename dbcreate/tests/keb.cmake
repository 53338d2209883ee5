qz_add_test(NAME dbcreate_keb SOURCES ${CMAKE_CURRENT_LIST_DIR}/keb_test.cpp ${CMAKE_CURRENT_LIST_DIR}/keb_pruebas.cpp
  LIBS qz_dbcreate Qt6::Sql)
qz_add_test(NAME dbcreate_keb_bd SOURCES ${CMAKE_CURRENT_LIST_DIR}/keb_bd_test.cpp ${CMAKE_CURRENT_LIST_DIR}/keb_pruebas.cpp
  LIBS qz_dbcreate Qt6::Sql FIXTURES mariadb)
