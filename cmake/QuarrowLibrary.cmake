# One static library per source folder: every .cpp of the folder goes in.
# quarrow_library(<folder> [DEPENDS <lib>...])
function(quarrow_library folder)
  cmake_parse_arguments(QL "" "" "DEPENDS" ${ARGN})
  file(GLOB _sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  file(GLOB _headers CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.h")
  set(_target quarrow_${folder})
  add_library(${_target} STATIC ${_sources} ${_headers})
  target_include_directories(${_target} PUBLIC "${PROJECT_SOURCE_DIR}/src")
  target_link_libraries(${_target} PUBLIC Qt6::Core Qt6::Gui Qt6::Widgets Qt6::Network ${QL_DEPENDS})
  target_compile_definitions(${_target} PUBLIC QT_NO_KEYWORDS)
endfunction()

# One test program per test folder: every test_*.cpp of the folder goes in,
# with the shared test main (a QApplication on the offscreen platform).
# quarrow_test(<folder>)
function(quarrow_test folder)
  file(GLOB _sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/test_*.cpp" "${CMAKE_CURRENT_SOURCE_DIR}/*_fixture.cpp")
  if(NOT _sources)
    return()
  endif()
  set(_target test_${folder})
  add_executable(${_target} ${_sources})
  target_link_libraries(${_target} PRIVATE quarrow_testkit quarrow_all GTest::gtest GTest::gmock)
  # Fixtures and scripts are found in the source tree.
  target_compile_definitions(${_target} PRIVATE QUARROW_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  gtest_discover_tests(${_target}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 300
    TEST_PREFIX "${folder}.")
endfunction()
