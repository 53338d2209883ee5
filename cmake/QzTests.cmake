# qz_add_test(NAME name SOURCES ... LIBS ... [FIXTURES f ...] [ENGINES ...])
# Every test carries the label of its folder; tests that need a private server
# require its fixture and read its state file through the environment.
set(QZ_STATE_DIR ${CMAKE_BINARY_DIR}/test-state)

function(qz_add_test)
  cmake_parse_arguments(T "" "NAME" "SOURCES;LIBS;FIXTURES" ${ARGN})
  # <folder>/tests -> label <folder>
  get_filename_component(_parent ${CMAKE_CURRENT_SOURCE_DIR} DIRECTORY)
  get_filename_component(_label ${_parent} NAME)
  add_executable(${T_NAME} ${T_SOURCES})
  # Workbooks of the XLS family and Access files are read by programs beside the test.
  add_dependencies(${T_NAME} QZLectorXls QZPreparaAccess)
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} qz_testsupport qz_test_main GTest::gtest Qt6::Core Qt6::Widgets)
  add_test(NAME ${T_NAME} COMMAND ${T_NAME})
  set(_env "QT_QPA_PLATFORM=offscreen;QZ_STATE_DIR=${QZ_STATE_DIR};QZ_SOURCE_DIR=${CMAKE_SOURCE_DIR}")
  set_tests_properties(${T_NAME} PROPERTIES LABELS ${_label} ENVIRONMENT "${_env}" TIMEOUT 600)
  if(T_FIXTURES)
    set_tests_properties(${T_NAME} PROPERTIES FIXTURES_REQUIRED "${T_FIXTURES}")
  endif()
endfunction()
