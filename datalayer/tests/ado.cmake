qz_add_test(NAME datalayer_ado SOURCES ${CMAKE_CURRENT_LIST_DIR}/datModDataADO_test.cpp LIBS qz_datalayer)

# Access files through the staging program: the real ones of data/access, and cut, damaged
# or failing ones (a stand-in of the program beside the test).
qz_add_test(NAME datalayer_access_reales SOURCES ${CMAKE_CURRENT_LIST_DIR}/access_reales_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AccessPrueba.h LIBS qz_datalayer)
add_executable(PreparadorPrueba ${CMAKE_CURRENT_LIST_DIR}/PreparadorPrueba.cpp)
target_include_directories(PreparadorPrueba PRIVATE ${CMAKE_SOURCE_DIR}/datalayer)
target_link_libraries(PreparadorPrueba PRIVATE Qt6::Core)
qz_add_test(NAME datalayer_access_hostiles SOURCES ${CMAKE_CURRENT_LIST_DIR}/access_hostiles_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AccessPrueba.h LIBS qz_datalayer)
add_dependencies(datalayer_access_hostiles PreparadorPrueba QZVerif)
