# The exports, compiled once for the shared library and the tests that link them.
add_library(qz_garvinol_exportaciones OBJECT
  Garvinol.h
  modImplementaGarvinol.cpp modImplementaGarvinol.h
)
target_include_directories(qz_garvinol_exportaciones PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(qz_garvinol_exportaciones PUBLIC qz_login)
target_compile_options(qz_garvinol_exportaciones PRIVATE -fvisibility=hidden -fvisibility-inlines-hidden)

# libGarvinol.so: its own copy of the static libraries, nothing visible but the eleven exports.
add_library(Garvinol SHARED $<TARGET_OBJECTS:qz_garvinol_exportaciones>)
# The sample packages' library lies beside it.
target_link_libraries(Garvinol PRIVATE qz_login qz_dataservices qz_dbcreate qz_datalayer qz_platform Qt6::Widgets Qt6::Sql Rombat)
target_link_options(Garvinol PRIVATE -Wl,--exclude-libs,ALL -Wl,-z,defs
                    -Wl,--version-script=${CMAKE_CURRENT_SOURCE_DIR}/Garvinol.map)
set_target_properties(Garvinol PROPERTIES QZ_ROMBAT_COMPARTIDA ON LINK_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/Garvinol.map
                      BUILD_WITH_INSTALL_RPATH ON INSTALL_RPATH "$ORIGIN")
target_link_options(Garvinol PRIVATE -Wl,--enable-new-dtags)

add_executable(AnfitrionGarvinol AnfitrionGarvinol.cpp)
target_include_directories(AnfitrionGarvinol PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(AnfitrionGarvinol PRIVATE qz_platform qz_datalayer Qt6::Widgets)
add_dependencies(AnfitrionGarvinol Garvinol)
