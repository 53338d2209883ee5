# The test databases are made by the new-database scripts and their runner (login).
qz_add_test(NAME datalayer_usuarios
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/modDatosSvrLogIN_test.cpp
  LIBS qz_login Qt6::Sql Qt6::Network
  FIXTURES mariadb)
