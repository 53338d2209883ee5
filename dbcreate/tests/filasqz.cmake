qz_add_test(NAME dbcreate_filasqz
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/filasqz_test.cpp ${CMAKE_CURRENT_LIST_DIR}/ScriptPrueba.cpp
  LIBS qz_dbcreate Qt6::Sql)
qz_add_test(NAME dbcreate_filasqz_motores
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/filasqz_motores_test.cpp ${CMAKE_CURRENT_LIST_DIR}/ScriptPrueba.cpp
  LIBS qz_dbcreate Qt6::Sql
  FIXTURES mariadb)
