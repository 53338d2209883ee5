qz_add_test(NAME migration_qz9_base
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/qz9_test.cpp
  LIBS qz_migra_prueba
  FIXTURES mariadb)
