# Workbook reader: libzip for the zipped XML formats; XLS and XLT through freexl in the
# program QZLectorXls, which the reader starts beside the executable.
find_package(PkgConfig REQUIRED)
pkg_check_modules(QZ_LIBZIP REQUIRED IMPORTED_TARGET libzip)
pkg_check_modules(QZ_FREEXL REQUIRED IMPORTED_TARGET freexl)
target_link_libraries(qz_platform PRIVATE PkgConfig::QZ_LIBZIP PkgConfig::QZ_FREEXL)
add_executable(QZLectorXls ${CMAKE_CURRENT_LIST_DIR}/QZLectorXls.cpp)
target_link_libraries(QZLectorXls PRIVATE qz_platform)
