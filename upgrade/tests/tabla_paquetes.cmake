# The pack tables with rows of older and newer builds, and runs cut at each main pack's row.
qz_add_test(NAME upgrade_tabla_paquetes SOURCES ${CMAKE_CURRENT_LIST_DIR}/tabla_paquetes_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PruebaPaquetes.h ${CMAKE_CURRENT_LIST_DIR}/DescripcionesPaquetes.h
  LIBS qz_upgrade qz_upgrade_niveles FIXTURES mariadb)
set_property(TEST upgrade_tabla_paquetes APPEND PROPERTY LABELS upgrade_tabla_paquetes)
