qz_add_test(NAME service_arranque
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/arranque_test.cpp
  LIBS qz_service qz_login Qt6::Sql)
add_dependencies(service_arranque CreaAccesoInicial)
target_compile_definitions(service_arranque PRIVATE QZ_CREA_ACCESO_INICIAL="$<TARGET_FILE:CreaAccesoInicial>")

# The set-up script's first run as an ordinary user; as root it creates a throw-away account.
add_test(NAME service_primera_ejecucion
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/primera_ejecucion.sh ${CMAKE_SOURCE_DIR} $<TARGET_FILE_DIR:Oxtil>)
set_tests_properties(service_primera_ejecucion PROPERTIES LABELS service TIMEOUT 600)
