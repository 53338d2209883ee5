# Main packs 14 to 16 on level-13 databases, one executable per engine.
foreach(motor fb maria)
  if(motor STREQUAL maria)
    set(_fixtures FIXTURES mariadb)
  else()
    set(_fixtures)
  endif()
  qz_add_test(NAME upgrade_qz_14a16_${motor} SOURCES ${CMAKE_CURRENT_LIST_DIR}/qz14a16_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PruebaPaquetes.h LIBS qz_upgrade qz_upgrade_niveles ${_fixtures})
  target_compile_definitions(upgrade_qz_14a16_${motor} PRIVATE QZ_QZ14A16_MOTOR_${motor})
  set_property(TEST upgrade_qz_14a16_${motor} APPEND PROPERTY LABELS upgrade_qz_14a16)
endforeach()
