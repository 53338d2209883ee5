# Oxtil's way of adding an access, started from a program folder with libGarvinol.so.
add_executable(OxtilAgregaPrueba ${CMAKE_CURRENT_LIST_DIR}/oxtil_agrega/OxtilAgregaPrueba.cpp)
target_link_libraries(OxtilAgregaPrueba PRIVATE qz_service)
qz_add_test(NAME login_oxtil_agrega
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/oxtil_agrega_test.cpp
  LIBS qz_datalayer
  FIXTURES firebird)
add_dependencies(login_oxtil_agrega Garvinol Rombat OxtilAgregaPrueba)
target_compile_definitions(login_oxtil_agrega PRIVATE QZ_GARVINOL="$<TARGET_FILE:Garvinol>"
                           QZ_OXTIL_AGREGA="$<TARGET_FILE:OxtilAgregaPrueba>")
