qz_add_test(NAME dbcreate_estructura
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/estructura_test.cpp
  LIBS qz_dbcreate)
qz_add_test(NAME dbcreate_opciones
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/opciones_test.cpp
  LIBS qz_dbcreate)
find_package(Python3 REQUIRED COMPONENTS Interpreter)
add_test(NAME dbcreate_genera_estructura COMMAND Python3::Interpreter -B ${CMAKE_CURRENT_LIST_DIR}/genera_estructura_test.py)
set_tests_properties(dbcreate_genera_estructura PROPERTIES LABELS dbcreate
  ENVIRONMENT "QZ_SCHEMA_DIR=${CMAKE_SOURCE_DIR}/datalayer/schema;QZ_SCRIPTS_DIR=${CMAKE_SOURCE_DIR}/dbcreate/scripts")
