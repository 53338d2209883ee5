qz_add_test(NAME login_migracion_paginas
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/migracion_paginas_test.cpp ${CMAKE_CURRENT_LIST_DIR}/AccesosPrueba.cpp
          ${CMAKE_CURRENT_LIST_DIR}/AccesosPrueba.h
  LIBS qz_login Qt6::Sql
  FIXTURES firebird)
# The process-wide catalogues of a test, as the data layer's tests make them.
target_include_directories(login_migracion_paginas PRIVATE ${CMAKE_SOURCE_DIR}/datalayer/tests)
