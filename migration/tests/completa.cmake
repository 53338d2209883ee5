# The whole main migration of the old fixture on both engines.
qz_add_test(NAME migration_qz9_completa
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/completa_test.cpp ${QZ_MIGRA_PRUEBA}
  LIBS qz_migration qz_login Qt6::Sql
  FIXTURES mariadb)
