# Old-version databases: Access files are read through libmdb into a SQLite copy,
# whose statements report the declared column types through sqlite3.
find_package(PkgConfig REQUIRED)
pkg_check_modules(QZ_LIBMDB REQUIRED IMPORTED_TARGET libmdb)
pkg_check_modules(QZ_SQLITE3 REQUIRED IMPORTED_TARGET sqlite3)
target_link_libraries(qz_datalayer PRIVATE PkgConfig::QZ_LIBMDB PkgConfig::QZ_SQLITE3)
