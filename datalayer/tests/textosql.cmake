qz_add_test(NAME datalayer_textosql
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/grFuncSQL_test.cpp
  LIBS qz_datalayer)
