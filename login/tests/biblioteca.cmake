qz_add_test(NAME login_exportaciones
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/exportaciones_test.cpp ${CMAKE_CURRENT_LIST_DIR}/AccesosPrueba.cpp
          ${CMAKE_CURRENT_LIST_DIR}/AccesosPrueba.h
  LIBS qz_garvinol_exportaciones Qt6::Sql)
qz_add_test(NAME login_carga_biblioteca
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/carga_biblioteca_test.cpp ${CMAKE_CURRENT_LIST_DIR}/AccesosPrueba.cpp
          ${CMAKE_CURRENT_LIST_DIR}/AccesosPrueba.h
  LIBS qz_login)
add_dependencies(login_carga_biblioteca Garvinol AnfitrionGarvinol Rombat)
target_compile_definitions(login_carga_biblioteca PRIVATE QZ_GARVINOL="$<TARGET_FILE:Garvinol>"
                           QZ_ANFITRION="$<TARGET_FILE:AnfitrionGarvinol>")
qz_add_test(NAME login_asistente
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/asistente_test.cpp ${CMAKE_CURRENT_LIST_DIR}/AccesosPrueba.cpp
          ${CMAKE_CURRENT_LIST_DIR}/AccesosPrueba.h
  LIBS qz_garvinol_exportaciones Qt6::Sql)
