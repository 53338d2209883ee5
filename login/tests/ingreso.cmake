qz_add_test(NAME login_ingreso
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/ingreso_test.cpp ${CMAKE_CURRENT_LIST_DIR}/AccesosPrueba.cpp
          ${CMAKE_CURRENT_LIST_DIR}/AccesosPrueba.h
  LIBS qz_garvinol_exportaciones Qt6::Sql
  FIXTURES mariadb)
# The process-wide catalogues of a test, as the data layer's tests make them.
target_include_directories(login_ingreso PRIVATE ${CMAKE_SOURCE_DIR}/datalayer/tests)

# The picture of the login in the README.
add_executable(CapturaLogin ${CMAKE_CURRENT_LIST_DIR}/captura/CapturaLogin.cpp)
target_link_libraries(CapturaLogin PRIVATE qz_login qz_testsupport Qt6::Sql)
