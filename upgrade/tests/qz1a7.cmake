# Main packs 1 to 7, one executable per engine. The renderer's column types come from the
# structure generator itself, for the packs' type map to be checked against.
set(QZ_QZ1A7_TIPOS ${CMAKE_CURRENT_BINARY_DIR}/tipos_renderizador.tsv)
add_custom_command(OUTPUT ${QZ_QZ1A7_TIPOS}
  COMMAND Python3::Interpreter -B ${CMAKE_CURRENT_LIST_DIR}/genera_tipos.py ${QZ_QZ1A7_TIPOS}
          ${CMAKE_SOURCE_DIR}/datalayer/schema ${CMAKE_SOURCE_DIR}/dbcreate/scripts
  DEPENDS ${CMAKE_CURRENT_LIST_DIR}/genera_tipos.py ${CMAKE_SOURCE_DIR}/dbcreate/scripts/genera_estructura.py
          ${CMAKE_SOURCE_DIR}/datalayer/schema/esquema.py ${CMAKE_SOURCE_DIR}/datalayer/schema/qz.schema
          ${CMAKE_SOURCE_DIR}/datalayer/schema/keb.schema ${CMAKE_SOURCE_DIR}/datalayer/schema/vrb.schema
  COMMENT "Writing the column types of the structure renderer"
  VERBATIM)
foreach(motor fb maria)
  if(motor STREQUAL maria)
    set(_fixtures FIXTURES mariadb)
    set(_tipos)
  else()
    set(_fixtures)
    set(_tipos ${QZ_QZ1A7_TIPOS})
  endif()
  qz_add_test(NAME upgrade_qz_1a7_${motor} SOURCES ${CMAKE_CURRENT_LIST_DIR}/qz1a7_test.cpp ${_tipos}
    LIBS qz_upgrade qz_upgrade_niveles ${_fixtures})
  target_compile_definitions(upgrade_qz_1a7_${motor} PRIVATE QZ_QZ1A7_MOTOR_${motor}
    QZ_TIPOS_RENDERIZADOR="${QZ_QZ1A7_TIPOS}")
  set_property(TEST upgrade_qz_1a7_${motor} APPEND PROPERTY LABELS upgrade_qz_1a7)
endforeach()
