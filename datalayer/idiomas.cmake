# Translations of the library's texts (the texts of the code are Spanish),
# compiled into the library as resources under /qz/idiomas.
find_package(Qt6 REQUIRED COMPONENTS LinguistTools)
qt_add_translations(qz_datalayer
  TS_FILES ${CMAKE_CURRENT_LIST_DIR}/idiomas/qz_en.ts ${CMAKE_CURRENT_LIST_DIR}/idiomas/qz_pt.ts
  RESOURCE_PREFIX /qz/idiomas)
