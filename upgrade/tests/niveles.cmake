# Databases at every upgrade pack level: the structure of each level is rendered from the schema
# files with the later packs' changes (data/deltas.tsv) undone, through the new-database renderer.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(QZ_NIVELES_DIR ${CMAKE_CURRENT_BINARY_DIR}/generado_niveles)
set(QZ_NIVELES_SALIDA ${QZ_NIVELES_DIR}/NivelesGenerado.h ${QZ_NIVELES_DIR}/NivelesGenerado.cpp)
set(QZ_ESQUEMAS_DIR ${CMAKE_SOURCE_DIR}/datalayer/schema)
set(QZ_SCRIPTS_DIR ${CMAKE_SOURCE_DIR}/dbcreate/scripts)
add_custom_command(OUTPUT ${QZ_NIVELES_SALIDA}
  COMMAND Python3::Interpreter -B ${CMAKE_CURRENT_LIST_DIR}/genera_niveles.py ${QZ_NIVELES_DIR} ${QZ_ESQUEMAS_DIR}
          ${QZ_SCRIPTS_DIR} ${CMAKE_CURRENT_LIST_DIR}/data/deltas.tsv
  DEPENDS ${CMAKE_CURRENT_LIST_DIR}/genera_niveles.py ${CMAKE_CURRENT_LIST_DIR}/data/deltas.tsv
          ${QZ_SCRIPTS_DIR}/genera_estructura.py ${QZ_ESQUEMAS_DIR}/esquema.py
          ${QZ_ESQUEMAS_DIR}/qz.schema ${QZ_ESQUEMAS_DIR}/keb.schema ${QZ_ESQUEMAS_DIR}/vrb.schema
  COMMENT "Generating the structure texts of every pack level"
  VERBATIM)
add_library(qz_upgrade_niveles STATIC ${CMAKE_CURRENT_LIST_DIR}/CreaBaseNivel.cpp
            ${CMAKE_CURRENT_LIST_DIR}/CreaBaseNivel.h ${QZ_NIVELES_SALIDA})
target_include_directories(qz_upgrade_niveles PUBLIC ${CMAKE_CURRENT_LIST_DIR} PRIVATE ${QZ_NIVELES_DIR})
target_link_libraries(qz_upgrade_niveles PUBLIC qz_testsupport qz_login qz_dbcreate Qt6::Sql)

# One executable per engine and family group, each well inside the time limit of a test.
foreach(motor fb maria)
  if(motor STREQUAL maria)
    set(_fixtures FIXTURES mariadb)
  else()
    set(_fixtures)
  endif()
  qz_add_test(NAME upgrade_niveles_${motor} SOURCES ${CMAKE_CURRENT_LIST_DIR}/niveles_test.cpp
    LIBS qz_upgrade_niveles ${_fixtures})
  target_compile_definitions(upgrade_niveles_${motor} PRIVATE QZ_NIVELES_MOTOR_${motor})
  set_property(TEST upgrade_niveles_${motor} APPEND PROPERTY LABELS upgrade_niveles)
endforeach()
qz_add_test(NAME upgrade_niveles_filtro SOURCES ${CMAKE_CURRENT_LIST_DIR}/niveles_filtro_test.cpp
  LIBS qz_upgrade_niveles)
set_property(TEST upgrade_niveles_filtro APPEND PROPERTY LABELS upgrade_niveles)
add_test(NAME upgrade_niveles_genera COMMAND Python3::Interpreter -B ${CMAKE_CURRENT_LIST_DIR}/genera_niveles_test.py)
set_tests_properties(upgrade_niveles_genera PROPERTIES LABELS "upgrade;upgrade_niveles"
  ENVIRONMENT "QZ_SCHEMA_DIR=${QZ_ESQUEMAS_DIR};QZ_SCRIPTS_DIR=${QZ_SCRIPTS_DIR}")
