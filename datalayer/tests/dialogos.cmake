qz_add_test(NAME datalayer_dialogos
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/dialogotarea_test.cpp
  LIBS qz_datalayer Qt6::Test)
