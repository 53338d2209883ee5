qz_add_test(NAME testsupport_motores SOURCES ${CMAKE_CURRENT_LIST_DIR}/motores_test.cpp FIXTURES mariadb firebird)
