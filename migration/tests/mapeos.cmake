qz_add_test(NAME migration_mapeos
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/mapeos_test.cpp ${CMAKE_CURRENT_LIST_DIR}/BasesNuevasPrueba.cpp
          ${CMAKE_CURRENT_LIST_DIR}/BasesNuevasPrueba.h
  LIBS qz_migration qz_login)
qz_add_test(NAME migration_fuentes
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/fuentes_test.cpp
  LIBS qz_migration)
