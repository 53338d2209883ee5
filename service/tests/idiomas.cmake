qz_add_test(NAME service_idiomas
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/idiomas_test.cpp ${CMAKE_CURRENT_LIST_DIR}/BaseServicioPrueba.cpp
          ${CMAKE_CURRENT_LIST_DIR}/VentanaPrueba.cpp ${CMAKE_CURRENT_LIST_DIR}/VentanaPrueba.h
  LIBS qz_service qz_login Qt6::Sql)
