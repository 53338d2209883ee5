qz_add_test(NAME service_actualiza_hostiles
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/actualiza_hostiles_test.cpp
  LIBS qz_service)
