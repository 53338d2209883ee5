qz_add_test(NAME dbcreate_vrb SOURCES ${CMAKE_CURRENT_LIST_DIR}/vrb_test.cpp LIBS qz_dbcreate)
