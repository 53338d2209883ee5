qz_add_test(NAME login_migracion_corrida
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/migracion_corrida_test.cpp ${CMAKE_CURRENT_LIST_DIR}/AccesosPrueba.cpp
          ${CMAKE_CURRENT_LIST_DIR}/AccesosPrueba.h
  LIBS qz_login Qt6::Sql
  FIXTURES mariadb firebird)
# The verifier is loaded from the program's folder.
add_dependencies(login_migracion_corrida QZVerif)
target_include_directories(login_migracion_corrida PRIVATE ${CMAKE_SOURCE_DIR}/datalayer/tests)
