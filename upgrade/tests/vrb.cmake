# The requests family's packs: each path on level databases, the texts of the engines that
# only run as recordings, and the whole climb from level 0 to the top.
qz_add_test(NAME upgrade_vrb SOURCES ${CMAKE_CURRENT_LIST_DIR}/vrb_test.cpp ${CMAKE_CURRENT_LIST_DIR}/PruebaPaquetes.h
  LIBS qz_upgrade qz_upgrade_niveles FIXTURES mariadb)
set_property(TEST upgrade_vrb APPEND PROPERTY LABELS upgrade_vrb)
qz_add_test(NAME upgrade_vrb_completa SOURCES ${CMAKE_CURRENT_LIST_DIR}/vrb_completa_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PruebaPaquetes.h LIBS qz_upgrade qz_upgrade_niveles FIXTURES mariadb)
set_property(TEST upgrade_vrb_completa APPEND PROPERTY LABELS upgrade_vrb_completa)
