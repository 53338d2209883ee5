qz_add_test(NAME login_idiomas
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/idiomas_test.cpp ${CMAKE_CURRENT_LIST_DIR}/AccesosPrueba.cpp
          ${CMAKE_CURRENT_LIST_DIR}/AccesosPrueba.h
  LIBS qz_login)
