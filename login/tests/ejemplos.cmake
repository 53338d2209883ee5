qz_add_test(NAME login_ejemplos
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/ejemplos_test.cpp
  LIBS qz_login Qt6::Sql
  FIXTURES ftp ftps mariadb)
add_dependencies(login_ejemplos CreaPaqueteEjemplo)
