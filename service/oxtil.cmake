# The program Oxtil.
add_executable(Oxtil ${CMAKE_CURRENT_LIST_DIR}/main.cpp)
target_link_libraries(Oxtil PRIVATE qz_service)
add_dependencies(Oxtil QZLectorXls)

# The set-up's tool that, on a first run, creates the embedded Firebird database and an
# access store with one access to it.
add_executable(CreaAccesoInicial ${CMAKE_CURRENT_LIST_DIR}/herramientas/CreaAccesoInicial.cpp)
target_link_libraries(CreaAccesoInicial PRIVATE qz_login)

# The program's own update: packages are zip files, signatures Ed25519 (OpenSSL).
find_package(PkgConfig REQUIRED)
pkg_check_modules(QZ_LIBZIP REQUIRED IMPORTED_TARGET libzip)
target_link_libraries(qz_service PRIVATE PkgConfig::QZ_LIBZIP OpenSSL::Crypto)
