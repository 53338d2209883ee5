qz_add_test(NAME dataservices_kebmovimientos
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/modDatosSvrKEBComun_test.cpp ${CMAKE_CURRENT_LIST_DIR}/BaseInventarioPrueba.cpp
    ${CMAKE_CURRENT_LIST_DIR}/BaseInventarioPrueba.h
  LIBS qz_dataservices qz_login
  FIXTURES mariadb)
