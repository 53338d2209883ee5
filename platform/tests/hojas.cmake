qz_add_test(NAME platform_hojas SOURCES ${CMAKE_CURRENT_LIST_DIR}/libro_calculo_test.cpp LIBS qz_platform PkgConfig::QZ_LIBZIP)
