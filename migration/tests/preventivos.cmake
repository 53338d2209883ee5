qz_add_test(NAME migration_qz9_preventivos
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/preventivos_test.cpp
  LIBS qz_migra_prueba)
