qz_add_test(NAME login_exporta_datos
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/exporta_datos_test.cpp ${CMAKE_CURRENT_LIST_DIR}/IncorporaPrueba.cpp
          ${CMAKE_CURRENT_LIST_DIR}/IncorporaPrueba.h
  LIBS qz_garvinol_exportaciones Qt6::Sql
  FIXTURES mariadb)
qz_add_test(NAME login_importa_datos
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/importa_datos_test.cpp ${CMAKE_CURRENT_LIST_DIR}/IncorporaPrueba.cpp
          ${CMAKE_CURRENT_LIST_DIR}/IncorporaPrueba.h
  LIBS qz_garvinol_exportaciones Qt6::Sql
  FIXTURES mariadb)
qz_add_test(NAME login_importa_hostiles
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/importa_hostiles_test.cpp ${CMAKE_CURRENT_LIST_DIR}/IncorporaPrueba.cpp
          ${CMAKE_CURRENT_LIST_DIR}/IncorporaPrueba.h
  LIBS qz_garvinol_exportaciones Qt6::Sql
  FIXTURES mariadb)
