# Old-version databases: Access files are staged into a SQLite copy by the program
# QZPreparaAccess, the only one that loads libmdb; the copy's statements report the
# declared column types through sqlite3.
find_package(PkgConfig REQUIRED)
pkg_check_modules(QZ_LIBMDB REQUIRED IMPORTED_TARGET libmdb)
pkg_check_modules(QZ_SQLITE3 REQUIRED IMPORTED_TARGET sqlite3)
target_link_libraries(qz_datalayer PRIVATE PkgConfig::QZ_SQLITE3)
add_executable(QZPreparaAccess ${CMAKE_CURRENT_LIST_DIR}/QZPreparaAccess.cpp)
target_link_libraries(QZPreparaAccess PRIVATE qz_datalayer PkgConfig::QZ_LIBMDB Qt6::Sql)
