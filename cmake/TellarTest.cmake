# tellar_add_test(name SOURCES a.cpp b.cpp LIBS lib1 lib2 [LABELS l] [ENVIRONMENT "A=1;B=2"])
# One GoogleTest executable, each test registered with CTest on its own; the test
# doubles (src/testing/) come with it.
find_package(GTest REQUIRED)
include(GoogleTest)

function(tellar_add_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS;LABELS;ENVIRONMENT" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} tellar_testing GTest::gtest GTest::gmock GTest::gtest_main tellar_warnings)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/tests)
  target_compile_definitions(${name} PRIVATE
    TELLAR_TEST_ASSETS="${TELLAR_ASSETS_DIR}"
    TELLAR_TEST_FIXTURES="${CMAKE_SOURCE_DIR}/tests/fixtures")
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES LABELS "${T_LABELS}")
  if(T_ENVIRONMENT)
    # Discovered tests exist only when CTest runs, so their environment is set from a
    # file CTest reads after the discovery's own (a list does not survive PROPERTIES).
    set(_file "${CMAKE_CURRENT_BINARY_DIR}/${name}_environment.cmake")
    file(WRITE "${_file}"
      "if(${name}_TESTS)\n"
      "  set_tests_properties(\${${name}_TESTS} PROPERTIES ENVIRONMENT \"${T_ENVIRONMENT}\")\n"
      "endif()\n")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${_file}")
  endif()
endfunction()

# Adds every child folder of the current one that has a CMakeLists.txt.
macro(tellar_add_child_folders)
  file(GLOB _children LIST_DIRECTORIES true "${CMAKE_CURRENT_SOURCE_DIR}/*")
  foreach(_child ${_children})
    if(IS_DIRECTORY "${_child}" AND EXISTS "${_child}/CMakeLists.txt")
      add_subdirectory("${_child}")
    endif()
  endforeach()
endmacro()
