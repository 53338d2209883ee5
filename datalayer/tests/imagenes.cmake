qz_add_test(NAME datalayer_imagenes
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/modImagenPublico_test.cpp
  LIBS qz_datalayer Qt6::Gui)
