qz_add_test(NAME login_nueva_bd
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/nueva_bd_test.cpp ${CMAKE_CURRENT_LIST_DIR}/AccesosPrueba.cpp
          ${CMAKE_CURRENT_LIST_DIR}/AccesosPrueba.h
  LIBS qz_garvinol_exportaciones Qt6::Sql Qt6::Test
  FIXTURES mariadb firebird)
# The process-wide catalogues of a test, as the data layer's tests make them.
target_include_directories(login_nueva_bd PRIVATE ${CMAKE_SOURCE_DIR}/datalayer/tests)
