qz_add_test(NAME service_actualiza
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/TActualizaApp_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/VentanaPrueba.cpp ${CMAKE_CURRENT_LIST_DIR}/VentanaPrueba.h
  LIBS qz_service PkgConfig::QZ_LIBZIP OpenSSL::Crypto)
