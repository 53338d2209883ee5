qz_add_test(NAME service_exctxt SOURCES ${CMAKE_CURRENT_LIST_DIR}/fuente_exc_txt_test.cpp LIBS qz_service)
qz_add_test(NAME service_exctxt_bd SOURCES ${CMAKE_CURRENT_LIST_DIR}/fuente_exc_txt_bd_test.cpp LIBS qz_service qz_dbcreate Qt6::Sql)
