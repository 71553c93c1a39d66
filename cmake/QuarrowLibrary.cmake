# One static library per source folder: every .cpp of the folder goes in.
# quarrow_library(<folder> [USES <folder>...])
#
# The folders are layers. A library names the folders right below it that it
# may use (USES); it may then include headers of those and, through them, of
# every folder further down, never of a folder above or beside it. The check
# below runs before the library compiles and fails the build on an include
# against that direction. Folders must be added bottom-up (src/CMakeLists.txt).
function(quarrow_library folder)
  cmake_parse_arguments(QL "" "" "USES" ${ARGN})
  file(GLOB _sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  file(GLOB _headers CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.h")
  set(_target quarrow_${folder})
  add_library(${_target} STATIC ${_sources} ${_headers})
  target_include_directories(${_target} PUBLIC "${PROJECT_SOURCE_DIR}/src")
  set(_links Qt6::Core Qt6::Gui Qt6::Widgets Qt6::Network)
  set(_allowed ${folder})
  foreach(_used IN LISTS QL_USES)
    get_property(_below GLOBAL PROPERTY QUARROW_LAYERS_${_used})
    if(NOT _below)
      message(FATAL_ERROR "quarrow_library(${folder}): '${_used}' is not a folder defined before it")
    endif()
    list(APPEND _links quarrow_${_used})
    list(APPEND _allowed ${_below})
  endforeach()
  list(REMOVE_DUPLICATES _allowed)
  set_property(GLOBAL PROPERTY QUARROW_LAYERS_${folder} ${_allowed})
  target_link_libraries(${_target} PUBLIC ${_links})
  target_compile_definitions(${_target} PUBLIC QT_NO_KEYWORDS)
  quarrow_use_pch(${_target} quarrow_pch)
  quarrow_check_layers(${folder} "${_allowed}" ${_sources} ${_headers})
endfunction()

# Runs cmake/CheckLayers.cmake over a folder's files before its library is
# compiled: an include of a source folder outside <allowed> fails the build.
function(quarrow_check_layers folder allowed)
  set(_stamp "${CMAKE_CURRENT_BINARY_DIR}/quarrow_${folder}_layers.stamp")
  string(REPLACE ";" "," _allowed "${allowed}")
  set(_files "${ARGN}")
  string(REPLACE ";" "," _files "${_files}")
  add_custom_command(OUTPUT "${_stamp}"
    COMMAND "${CMAKE_COMMAND}" "-DFOLDER=${folder}" "-DALLOWED=${_allowed}"
            "-DSOURCE_ROOT=${PROJECT_SOURCE_DIR}/src" "-DFILES=${_files}" "-DSTAMP=${_stamp}"
            -P "${PROJECT_SOURCE_DIR}/cmake/CheckLayers.cmake"
    DEPENDS ${ARGN} "${PROJECT_SOURCE_DIR}/cmake/CheckLayers.cmake"
    COMMENT "Checking the include direction of src/${folder}"
    VERBATIM)
  add_custom_target(quarrow_${folder}_layers DEPENDS "${_stamp}")
  add_dependencies(quarrow_${folder} quarrow_${folder}_layers)
endfunction()

# quarrow_moc_if_needed(<target> <file>...): runs moc for <target> only when
# one of <files> declares a Qt object (Q_OBJECT, Q_GADGET, Q_NAMESPACE). Most
# test programs, benchmarks and fuzz targets declare none, and moc's pass
# over a target is a build step of its own for each.
function(quarrow_moc_if_needed target)
  set(_moc OFF)
  foreach(_file IN LISTS ARGN)
    file(STRINGS "${_file}" _declares REGEX "Q_OBJECT|Q_GADGET|Q_NAMESPACE" LIMIT_COUNT 1)
    if(_declares)
      set(_moc ON)
      break()
    endif()
  endforeach()
  set_target_properties(${target} PROPERTIES AUTOMOC ${_moc})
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
  file(GLOB _files CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp" "${CMAKE_CURRENT_SOURCE_DIR}/*.h")
  quarrow_moc_if_needed(${_target} ${_files})
  quarrow_use_pch(${_target} quarrow_test_pch)
  gtest_discover_tests(${_target}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 300
    TEST_PREFIX "${folder}.")
endfunction()
