qz_add_test(NAME datalayer_dialogobase
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/dialogobase_test.cpp
  LIBS qz_datalayer Qt6::Network)
