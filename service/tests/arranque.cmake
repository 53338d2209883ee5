qz_add_test(NAME service_arranque
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/arranque_test.cpp
  LIBS qz_service qz_login Qt6::Sql)
add_dependencies(service_arranque CreaAccesoInicial)
target_compile_definitions(service_arranque PRIVATE QZ_CREA_ACCESO_INICIAL="$<TARGET_FILE:CreaAccesoInicial>")
