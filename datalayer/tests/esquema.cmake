add_test(NAME datalayer_esquema COMMAND Python3::Interpreter -B ${CMAKE_CURRENT_LIST_DIR}/esquema_test.py)
set_tests_properties(datalayer_esquema PROPERTIES LABELS datalayer
  ENVIRONMENT "QZ_SCHEMA_DIR=${CMAKE_SOURCE_DIR}/datalayer/schema")
