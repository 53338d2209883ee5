qz_add_test(NAME datalayer_catalogos
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/catalogos_test.cpp ${CMAKE_CURRENT_LIST_DIR}/deftabla_test.cpp
  LIBS qz_datalayer)
