qz_add_test(NAME migration_qz9_preventivos
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/preventivos_test.cpp ${QZ_MIGRA_PRUEBA}
  LIBS qz_migration qz_login Qt6::Sql)
