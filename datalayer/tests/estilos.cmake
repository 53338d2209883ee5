qz_add_test(NAME datalayer_estilos
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/estilos_test.cpp
  LIBS qz_datalayer)
