qz_add_test(NAME platform_dataset SOURCES ${CMAKE_CURRENT_LIST_DIR}/dataset_test.cpp LIBS qz_platform)
