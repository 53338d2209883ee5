qz_add_test(NAME login_script_vrb
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/script_vrb_test.cpp
  LIBS qz_login
  FIXTURES mariadb)
add_dependencies(login_script_vrb qz_esperado_estructura)
target_compile_definitions(login_script_vrb PRIVATE QZ_ESPERADO_ESTRUCTURA="${QZ_ESPERADO_ESTRUCTURA}")
