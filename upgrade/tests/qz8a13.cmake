# Main packs 8 to 13, one executable per engine.
foreach(motor fb maria)
  if(motor STREQUAL maria)
    set(_fixtures FIXTURES mariadb)
  else()
    set(_fixtures)
  endif()
  qz_add_test(NAME upgrade_qz_8a13_${motor} SOURCES ${CMAKE_CURRENT_LIST_DIR}/qz8a13_test.cpp
    LIBS qz_upgrade qz_upgrade_niveles ${_fixtures})
  target_compile_definitions(upgrade_qz_8a13_${motor} PRIVATE QZ_QZ8A13_MOTOR_${motor})
  set_property(TEST upgrade_qz_8a13_${motor} APPEND PROPERTY LABELS upgrade_qz_8a13)
endforeach()
