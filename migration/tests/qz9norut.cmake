# The main family's fix-ups of non-routine tasks, options, plans and work orders.
qz_add_test(NAME migration_qz9_norut
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/qz9norut_test.cpp
  LIBS qz_migra_prueba
  FIXTURES mariadb)
qz_add_test(NAME migration_qz9_opciones
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/qz9opciones_test.cpp
  LIBS qz_migra_prueba
  FIXTURES mariadb)
