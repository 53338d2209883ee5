qz_add_test(NAME datalayer_base
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/funcgral_test.cpp ${CMAKE_CURRENT_LIST_DIR}/validacaracteres_test.cpp ${CMAKE_CURRENT_LIST_DIR}/advmessage_test.cpp ${CMAKE_CURRENT_LIST_DIR}/registros_test.cpp
  LIBS qz_datalayer Qt6::Gui)
