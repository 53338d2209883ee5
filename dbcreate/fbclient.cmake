# TFBDatabase calls the Firebird client's C API.
target_include_directories(qz_dbcreate PRIVATE ${FBCLIENT_INCLUDE})
