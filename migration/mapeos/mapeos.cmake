# Constant mapping tables of the migration, generated from the files of this folder
# into the build folder.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(QZ_MAPEOS_DIR ${CMAKE_CURRENT_BINARY_DIR}/generado_mapeos)
set(QZ_MAPEOS_SALIDA ${QZ_MAPEOS_DIR}/MapeosMigracion.h ${QZ_MAPEOS_DIR}/MapeosMigracion.cpp)
set(QZ_MAPEOS_DATOS ${CMAKE_CURRENT_LIST_DIR}/qz9.tsv ${CMAKE_CURRENT_LIST_DIR}/keb2.tsv
    ${CMAKE_CURRENT_LIST_DIR}/dwor1.tsv ${CMAKE_CURRENT_LIST_DIR}/vrb9.tsv ${CMAKE_CURRENT_LIST_DIR}/arreglos.tsv)
add_custom_command(OUTPUT ${QZ_MAPEOS_SALIDA}
  COMMAND Python3::Interpreter -B ${CMAKE_CURRENT_LIST_DIR}/genera_mapeos.py ${QZ_MAPEOS_DIR} ${CMAKE_CURRENT_LIST_DIR}
  DEPENDS ${CMAKE_CURRENT_LIST_DIR}/genera_mapeos.py ${QZ_MAPEOS_DATOS}
  COMMENT "Generating the migration mapping tables"
  VERBATIM)
add_custom_target(qz_mapeos DEPENDS ${QZ_MAPEOS_SALIDA})
target_sources(qz_migration PRIVATE ${QZ_MAPEOS_SALIDA})
target_include_directories(qz_migration PUBLIC ${QZ_MAPEOS_DIR})
add_dependencies(qz_migration qz_mapeos)
