qz_add_test(NAME datalayer_relacion_ids
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/relacionids_test.cpp
  LIBS qz_datalayer)
