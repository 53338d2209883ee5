qz_add_test(NAME dbcreate_svrasistente
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/svrasistente_test.cpp
  LIBS qz_dbcreate Qt6::Sql
  FIXTURES mariadb firebird)
qz_add_test(NAME dbcreate_svrasistente_texto
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/svrasistente_texto_test.cpp
  LIBS qz_dbcreate Qt6::Sql)
