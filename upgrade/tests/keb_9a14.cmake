# Inventory and tools packs 9 to 14 on level databases and their texts of the engines that only
# run as recordings, and both families' whole climb from level 0 to the top.
qz_add_test(NAME upgrade_keb_9a14 SOURCES ${CMAKE_CURRENT_LIST_DIR}/keb_9a14_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PruebaPaquetes.h LIBS qz_upgrade qz_upgrade_niveles FIXTURES mariadb)
set_property(TEST upgrade_keb_9a14 APPEND PROPERTY LABELS upgrade_keb_9a14)
qz_add_test(NAME upgrade_keb_completa SOURCES ${CMAKE_CURRENT_LIST_DIR}/keb_completa_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PruebaPaquetes.h LIBS qz_upgrade qz_upgrade_niveles FIXTURES mariadb)
set_property(TEST upgrade_keb_completa APPEND PROPERTY LABELS upgrade_keb_completa)
