# Name catalogues, column lengths and table columns, generated from the schema
# files into the build folder.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(QZ_ESQUEMAS ${CMAKE_CURRENT_SOURCE_DIR}/schema/qz.schema ${CMAKE_CURRENT_SOURCE_DIR}/schema/keb.schema
    ${CMAKE_CURRENT_SOURCE_DIR}/schema/vrb.schema)
set(QZ_CATALOGOS_DIR ${CMAKE_CURRENT_BINARY_DIR}/generado)
set(QZ_CATALOGOS_SALIDA)
foreach(fam QZ Keb Vrb)
  list(APPEND QZ_CATALOGOS_SALIDA ${QZ_CATALOGOS_DIR}/Esquema${fam}.h ${QZ_CATALOGOS_DIR}/Esquema${fam}.cpp)
endforeach()
add_custom_command(OUTPUT ${QZ_CATALOGOS_SALIDA}
  COMMAND Python3::Interpreter -B ${CMAKE_CURRENT_SOURCE_DIR}/schema/genera_catalogos.py ${QZ_CATALOGOS_DIR} ${QZ_ESQUEMAS}
  DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/schema/genera_catalogos.py ${CMAKE_CURRENT_SOURCE_DIR}/schema/esquema.py ${QZ_ESQUEMAS}
  COMMENT "Generating the name catalogues from the schema files"
  VERBATIM)
add_custom_target(qz_catalogos DEPENDS ${QZ_CATALOGOS_SALIDA})
target_sources(qz_datalayer PRIVATE ${QZ_CATALOGOS_SALIDA})
target_include_directories(qz_datalayer PUBLIC ${QZ_CATALOGOS_DIR})
add_dependencies(qz_datalayer qz_catalogos)
