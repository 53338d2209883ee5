qz_add_test(NAME login_mantenimiento
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/mantenimiento_test.cpp ${CMAKE_CURRENT_LIST_DIR}/AccesosPrueba.cpp
          ${CMAKE_CURRENT_LIST_DIR}/AccesosPrueba.h
  LIBS qz_garvinol_exportaciones Qt6::Sql)
target_include_directories(login_mantenimiento PRIVATE ${CMAKE_SOURCE_DIR}/datalayer/tests)
