# The whole main migration of the old fixture on both engines.
qz_add_test(NAME migration_qz9_completa
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/completa_test.cpp
  LIBS qz_migra_prueba
  FIXTURES mariadb)
