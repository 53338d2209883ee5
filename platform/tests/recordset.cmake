qz_add_test(NAME platform_recordset SOURCES ${CMAKE_CURRENT_LIST_DIR}/recordset_test.cpp LIBS qz_platform)
