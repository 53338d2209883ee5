# Inventory and tools packs 1 to 8 on level databases, and their texts of the engines that
# only run as recordings.
qz_add_test(NAME upgrade_keb_1a8 SOURCES ${CMAKE_CURRENT_LIST_DIR}/keb_1a8_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PruebaPaquetes.h LIBS qz_upgrade qz_upgrade_niveles FIXTURES mariadb)
set_property(TEST upgrade_keb_1a8 APPEND PROPERTY LABELS upgrade_keb_1a8)
