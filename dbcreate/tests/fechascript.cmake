qz_add_test(NAME dbcreate_fechascript SOURCES ${CMAKE_CURRENT_LIST_DIR}/fechascript_test.cpp LIBS qz_dbcreate)
