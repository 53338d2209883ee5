qz_add_test(NAME login_actualizacion
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/actualizacion_test.cpp ${CMAKE_CURRENT_LIST_DIR}/AccesosPrueba.cpp
          ${CMAKE_CURRENT_LIST_DIR}/AccesosPrueba.h
  LIBS qz_garvinol_exportaciones Qt6::Sql)
add_dependencies(login_actualizacion Garvinol Rombat AnfitrionGarvinol)
target_compile_definitions(login_actualizacion PRIVATE QZ_GARVINOL="$<TARGET_FILE:Garvinol>"
                           QZ_ANFITRION="$<TARGET_FILE:AnfitrionGarvinol>")
