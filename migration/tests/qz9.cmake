qz_add_test(NAME migration_qz9_base
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/qz9_test.cpp ${QZ_MIGRA_PRUEBA}
  LIBS qz_migration qz_login Qt6::Sql
  FIXTURES mariadb)
