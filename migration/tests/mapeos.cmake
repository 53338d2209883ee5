qz_add_test(NAME migration_mapeos
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/mapeos_test.cpp
  LIBS qz_migra_prueba)
qz_add_test(NAME migration_fuentes
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/fuentes_test.cpp
  LIBS qz_migration)
