# The schema and row comparison that the upgrade climbs rest on, on both engines.
qz_add_test(NAME testsupport_comparacion SOURCES ${CMAKE_CURRENT_LIST_DIR}/comparacion_test.cpp LIBS Qt6::Sql
  FIXTURES mariadb)
