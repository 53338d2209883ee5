# The built-in users come from the row scripts of dbcreate.
qz_add_test(NAME datalayer_usuarios
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/modDatosSvrLogIN_test.cpp ${CMAKE_SOURCE_DIR}/dbcreate/tests/ScriptPrueba.cpp
  LIBS qz_datalayer qz_dbcreate Qt6::Sql Qt6::Network
  FIXTURES mariadb)
target_include_directories(datalayer_usuarios PRIVATE ${CMAKE_CURRENT_LIST_DIR} ${CMAKE_SOURCE_DIR}/dbcreate/tests)
