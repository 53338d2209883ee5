qz_add_test(NAME upgrade_motor
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/motor_test.cpp
  LIBS qz_upgrade qz_login
  FIXTURES mariadb)
