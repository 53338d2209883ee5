qz_add_test(NAME datalayer_almacen
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/almacen_test.cpp ${CMAKE_CURRENT_LIST_DIR}/archivos_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/datoslogin_test.cpp
  LIBS qz_datalayer)
