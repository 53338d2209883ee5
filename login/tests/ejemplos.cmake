qz_add_test(NAME login_ejemplos
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/ejemplos_test.cpp ${CMAKE_CURRENT_LIST_DIR}/ejemplos_ventana_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/AccesosPrueba.cpp ${CMAKE_CURRENT_LIST_DIR}/AccesosPrueba.h
  LIBS qz_login Qt6::Sql
  FIXTURES ftp ftps mariadb firebird)
add_dependencies(login_ejemplos CreaPaqueteEjemplo)
# The process-wide catalogues of a test, as the data layer's tests make them.
target_include_directories(login_ejemplos PRIVATE ${CMAKE_SOURCE_DIR}/datalayer/tests)
