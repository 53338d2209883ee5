qz_add_test(NAME dbcreate_nuevabd SOURCES ${CMAKE_CURRENT_LIST_DIR}/nuevabd_test.cpp LIBS qz_dbcreate)
qz_add_test(NAME dbcreate_checaestructura SOURCES ${CMAKE_CURRENT_LIST_DIR}/checaestructura_test.cpp
  LIBS qz_login qz_dbcreate Qt6::Sql FIXTURES mariadb)
qz_add_test(NAME dbcreate_mariadb_minusculas SOURCES ${CMAKE_CURRENT_LIST_DIR}/mariadb_minusculas_test.cpp
  LIBS qz_login qz_dbcreate Qt6::Sql FIXTURES mariadb_minusculas)
