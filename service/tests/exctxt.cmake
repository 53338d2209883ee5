qz_add_test(NAME service_exctxt SOURCES ${CMAKE_CURRENT_LIST_DIR}/fuente_exc_txt_test.cpp LIBS qz_service)
