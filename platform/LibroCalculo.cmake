# Workbook reader: freexl for XLS/XLT, libzip for the zipped XML formats.
find_package(PkgConfig REQUIRED)
pkg_check_modules(QZ_LIBZIP REQUIRED IMPORTED_TARGET libzip)
pkg_check_modules(QZ_FREEXL REQUIRED IMPORTED_TARGET freexl)
target_link_libraries(qz_platform PRIVATE PkgConfig::QZ_LIBZIP PkgConfig::QZ_FREEXL)
