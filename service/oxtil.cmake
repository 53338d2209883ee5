# The program Oxtil.
add_executable(Oxtil ${CMAKE_CURRENT_LIST_DIR}/main.cpp)
target_link_libraries(Oxtil PRIVATE qz_service)

# The set-up's tool that writes an empty access store beside the program.
add_executable(CreaAlmacenVacio ${CMAKE_CURRENT_LIST_DIR}/herramientas/CreaAlmacenVacio.cpp)
target_link_libraries(CreaAlmacenVacio PRIVATE qz_datalayer)

# The program's own update: packages are zip files, signatures Ed25519 (OpenSSL).
find_package(PkgConfig REQUIRED)
pkg_check_modules(QZ_LIBZIP REQUIRED IMPORTED_TARGET libzip)
target_link_libraries(qz_service PRIVATE PkgConfig::QZ_LIBZIP OpenSSL::Crypto)
