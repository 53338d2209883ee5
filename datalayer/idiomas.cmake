# Translations of the texts of every module (the texts of the code are Spanish),
# compiled into the library as resources under /qz/idiomas. lupdate is not run by the
# build: the target actualiza_traducciones brings both files in step with the sources,
# and the test datalayer_traducciones checks that they are.
find_package(Qt6 REQUIRED COMPONENTS LinguistTools)
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(QZ_ARCHIVOS_TS ${CMAKE_CURRENT_LIST_DIR}/idiomas/qz_en.ts ${CMAKE_CURRENT_LIST_DIR}/idiomas/qz_pt.ts)
qt_add_lrelease(qz_datalayer TS_FILES ${QZ_ARCHIVOS_TS} QM_FILES_OUTPUT_VARIABLE _qz_qm NO_GLOBAL_TARGET)
qt_add_resources(qz_datalayer "qz_datalayer_translations" PREFIX /qz/idiomas BASE ${CMAKE_CURRENT_BINARY_DIR}
  FILES ${_qz_qm})
set(QZ_TRADUCCIONES ${CMAKE_CURRENT_LIST_DIR}/idiomas/traducciones.py)
add_custom_target(actualiza_traducciones
  COMMAND Python3::Interpreter -B ${QZ_TRADUCCIONES} --actualiza --lupdate $<TARGET_FILE:Qt6::lupdate>
  WORKING_DIRECTORY ${CMAKE_SOURCE_DIR} USES_TERMINAL VERBATIM)
