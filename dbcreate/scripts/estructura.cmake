# Structure texts of new main, inventory and requests databases, rendered from the schema
# files into the build folder.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(QZ_ESTRUCTURA_DIR ${CMAKE_CURRENT_BINARY_DIR}/generado_estructura)
set(QZ_ESTRUCTURA_SALIDA ${QZ_ESTRUCTURA_DIR}/EstructuraNuevaBD.h ${QZ_ESTRUCTURA_DIR}/EstructuraNuevaBD.cpp)
set(QZ_ESQUEMAS_DIR ${CMAKE_SOURCE_DIR}/datalayer/schema)
add_custom_command(OUTPUT ${QZ_ESTRUCTURA_SALIDA}
  COMMAND Python3::Interpreter -B ${CMAKE_CURRENT_LIST_DIR}/genera_estructura.py ${QZ_ESTRUCTURA_DIR} ${QZ_ESQUEMAS_DIR}
  DEPENDS ${CMAKE_CURRENT_LIST_DIR}/genera_estructura.py ${QZ_ESQUEMAS_DIR}/esquema.py
          ${QZ_ESQUEMAS_DIR}/qz.schema ${QZ_ESQUEMAS_DIR}/keb.schema ${QZ_ESQUEMAS_DIR}/vrb.schema
  COMMENT "Generating the new-database structure texts from the schema files"
  VERBATIM)
add_custom_target(qz_estructura DEPENDS ${QZ_ESTRUCTURA_SALIDA})
target_sources(qz_dbcreate PRIVATE ${QZ_ESTRUCTURA_SALIDA})
target_include_directories(qz_dbcreate PRIVATE ${QZ_ESTRUCTURA_DIR})
add_dependencies(qz_dbcreate qz_estructura)
