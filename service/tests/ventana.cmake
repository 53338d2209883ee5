# Stand-ins for libGarvinol.so, one per behaviour, apart from the program folder.
set(QZ_STUBS_GARVINOL "")
foreach(modo RANGE 0 4)
  add_library(garvinol_stub${modo} MODULE ${CMAKE_CURRENT_LIST_DIR}/stubs/GarvinolStub.cpp)
  target_compile_definitions(garvinol_stub${modo} PRIVATE STUB_MODO=${modo})
  target_link_libraries(garvinol_stub${modo} PRIVATE Qt6::Widgets)
  set_target_properties(garvinol_stub${modo} PROPERTIES CXX_VISIBILITY_PRESET hidden
    LIBRARY_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/stubs)
  list(APPEND QZ_STUBS_GARVINOL garvinol_stub${modo})
endforeach()

qz_add_test(NAME service_ventana
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/TfrmModServicioPrincipal_test.cpp ${CMAKE_CURRENT_LIST_DIR}/grFuncLogin_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/VentanaPrueba.cpp ${CMAKE_CURRENT_LIST_DIR}/VentanaPrueba.h
  LIBS qz_service)
# Oxtil with a test entry that lists the accesses it shows and closes; the program for
# users holds none.
add_executable(OxtilPrueba ${CMAKE_CURRENT_LIST_DIR}/programa/OxtilPrueba.cpp)
target_link_libraries(OxtilPrueba PRIVATE qz_service)
add_dependencies(service_ventana ${QZ_STUBS_GARVINOL} Oxtil OxtilPrueba)
target_compile_definitions(service_ventana PRIVATE
  QZ_STUBS_DIR="${CMAKE_CURRENT_BINARY_DIR}/stubs" QZ_OXTIL="$<TARGET_FILE:Oxtil>"
  QZ_OXTIL_PRUEBA="$<TARGET_FILE:OxtilPrueba>")

# Not a test: draws the window for docs/oxtil.png.
add_executable(CapturaOxtil ${CMAKE_CURRENT_LIST_DIR}/captura/CapturaOxtil.cpp)
target_include_directories(CapturaOxtil PRIVATE ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(CapturaOxtil PRIVATE qz_service qz_login qz_testsupport Qt6::Sql)
target_compile_definitions(CapturaOxtil PRIVATE QZ_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
add_dependencies(CapturaOxtil QZLectorXls)
