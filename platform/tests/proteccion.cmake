qz_add_test(NAME platform_proteccion
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/proteccion_test.cpp ${CMAKE_CURRENT_LIST_DIR}/archivo_seguro_test.cpp
  LIBS qz_platform)
