find_package(Python3 REQUIRED COMPONENTS Interpreter)
# What the structure texts must create, from the schema files, for the engine runs.
set(QZ_ESPERADO_ESTRUCTURA ${CMAKE_CURRENT_BINARY_DIR}/esperado_estructura.txt)
add_custom_command(OUTPUT ${QZ_ESPERADO_ESTRUCTURA}
  COMMAND Python3::Interpreter -B ${CMAKE_CURRENT_LIST_DIR}/genera_esperado.py ${QZ_ESPERADO_ESTRUCTURA}
          ${CMAKE_SOURCE_DIR}/datalayer/schema
  DEPENDS ${CMAKE_CURRENT_LIST_DIR}/genera_esperado.py ${CMAKE_SOURCE_DIR}/datalayer/schema/esquema.py
          ${CMAKE_SOURCE_DIR}/datalayer/schema/qz.schema ${CMAKE_SOURCE_DIR}/datalayer/schema/keb.schema
          ${CMAKE_SOURCE_DIR}/datalayer/schema/vrb.schema
  VERBATIM)
add_custom_target(qz_esperado_estructura DEPENDS ${QZ_ESPERADO_ESTRUCTURA})
qz_add_test(NAME login_script
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/script_test.cpp
  LIBS qz_login)
qz_add_test(NAME login_script_motores
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/script_motores_test.cpp
  LIBS qz_login
  FIXTURES mariadb)
add_dependencies(login_script_motores qz_esperado_estructura)
target_compile_definitions(login_script_motores PRIVATE QZ_ESPERADO_ESTRUCTURA="${QZ_ESPERADO_ESTRUCTURA}")
