qz_add_test(NAME dbcreate_paises SOURCES ${CMAKE_CURRENT_LIST_DIR}/paises_test.cpp LIBS qz_dbcreate)
