qz_add_test(NAME platform_base SOURCES ${CMAKE_CURRENT_LIST_DIR}/fecha_test.cpp ${CMAKE_CURRENT_LIST_DIR}/ajustes_test.cpp LIBS qz_platform)
