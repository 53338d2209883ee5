# The main family from level 0 to the top through the login's entry, on both engines.
qz_add_test(NAME upgrade_qz_completa SOURCES ${CMAKE_CURRENT_LIST_DIR}/qz_completa_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PruebaPaquetes.h LIBS qz_upgrade qz_upgrade_niveles FIXTURES mariadb)
set_property(TEST upgrade_qz_completa APPEND PROPERTY LABELS upgrade_qz_completa)
