qz_add_test(NAME dbcreate_estructura
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/estructura_test.cpp
  LIBS qz_dbcreate)
qz_add_test(NAME dbcreate_opciones
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/opciones_test.cpp
  LIBS qz_dbcreate)
