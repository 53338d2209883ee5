qz_add_test(NAME service_gps SOURCES ${CMAKE_CURRENT_LIST_DIR}/gps_test.cpp LIBS qz_service)
