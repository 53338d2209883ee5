set(QZ_MIGRA_PRUEBA ${CMAKE_CURRENT_LIST_DIR}/MigraPrueba.cpp ${CMAKE_CURRENT_LIST_DIR}/MigraPrueba.h
    ${CMAKE_CURRENT_LIST_DIR}/BasesNuevasPrueba.cpp ${CMAKE_CURRENT_LIST_DIR}/BasesNuevasPrueba.h)
qz_add_test(NAME migration_copia
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/copia_test.cpp ${QZ_MIGRA_PRUEBA}
  LIBS qz_migration qz_login Qt6::Sql
  FIXTURES mariadb)
qz_add_test(NAME migration_reglas
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/reglas_test.cpp ${QZ_MIGRA_PRUEBA}
  LIBS qz_migration qz_login Qt6::Sql)
qz_add_test(NAME migration_corrida
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/corrida_test.cpp ${QZ_MIGRA_PRUEBA}
  LIBS qz_migration qz_login Qt6::Sql)
qz_add_test(NAME migration_vrb9
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/vrb9_test.cpp ${QZ_MIGRA_PRUEBA}
  LIBS qz_migration qz_login Qt6::Sql
  FIXTURES mariadb)
qz_add_test(NAME migration_keb2
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/keb2_test.cpp ${QZ_MIGRA_PRUEBA}
  LIBS qz_migration qz_login Qt6::Sql
  FIXTURES mariadb)
qz_add_test(NAME migration_dwor1
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/dwor1_test.cpp ${QZ_MIGRA_PRUEBA}
  LIBS qz_migration qz_login Qt6::Sql
  FIXTURES mariadb)
