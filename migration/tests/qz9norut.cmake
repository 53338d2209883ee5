# The main family's fix-ups of non-routine tasks, options, plans and work orders.
qz_add_test(NAME migration_qz9_norut
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/qz9norut_test.cpp ${QZ_MIGRA_PRUEBA}
  LIBS qz_migration qz_login Qt6::Sql
  FIXTURES mariadb)
qz_add_test(NAME migration_qz9_opciones
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/qz9opciones_test.cpp ${QZ_MIGRA_PRUEBA}
  LIBS qz_migration qz_login Qt6::Sql
  FIXTURES mariadb)
