qz_add_test(NAME datalayer_idioma
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/idioma_test.cpp
  LIBS qz_datalayer)
