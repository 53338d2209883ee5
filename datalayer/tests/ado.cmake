qz_add_test(NAME datalayer_ado SOURCES ${CMAKE_CURRENT_LIST_DIR}/datModDataADO_test.cpp LIBS qz_datalayer)
