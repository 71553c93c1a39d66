# Precompiled headers. Nearly every file includes a good part of Qt Widgets;
# parsing those headers again for each file was most of the build's time.
# They are compiled once per build into a precompiled header that every
# library, fuzz target and benchmark reuses (cmake/pch/quarrow_pch.h), and
# once more for the tests with GoogleTest added (cmake/pch/quarrow_test_pch.h).
#
# A precompiled header can only be reused by files compiled with the same
# flags, so each is made by a small target of its own that carries just the
# flags all its users share (Qt, QT_NO_KEYWORDS; for the tests GoogleTest).
# -DQUARROW_PCH=OFF builds without them, e.g. to check that each file
# includes what it uses.
option(QUARROW_PCH "Precompile the Qt and standard headers most files include" ON)

set(QUARROW_PCH_DIR "${CMAKE_CURRENT_LIST_DIR}/pch")

# clang is given the header list as "-include <list>" (as gcc is), not
# CMake's "-Xclang -include-pch <list>.pch": the driver then finds
# <list>.pch beside the list by itself, and the compiler cache recognises
# the precompiled header only in this form (and can then hash its checksum,
# see pch-sum.sh). -Winvalid-pch says so should the driver not use it.
if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  set(CMAKE_CXX_COMPILE_OPTIONS_USE_PCH -Winvalid-pch -include <PCH_HEADER>)
endif()

# quarrow_pch_target(<name> <header> [LINKS <target>...] [DEFINITIONS <def>...])
# Makes the target that compiles <header> for the others to reuse.
function(quarrow_pch_target name header)
  if(NOT QUARROW_PCH)
    return()
  endif()
  cmake_parse_arguments(QP "" "" "LINKS;DEFINITIONS" ${ARGN})
  set(_source "${CMAKE_CURRENT_BINARY_DIR}/${name}.cpp")
  file(CONFIGURE OUTPUT "${_source}" CONTENT "// Compiles the precompiled header ${header} once.\n")
  add_library(${name} STATIC "${_source}")
  # Never from the compiler cache: a precompiled header names the files it
  # was made from by their full path, and clang refuses one whose files are
  # gone, as they are when it was made in another clone since deleted. Its
  # launcher writes, beside it, the checksum that the compiler cache hashes
  # in its place for the files compiled with it (cmake/pch-sum.sh).
  set_target_properties(${name} PROPERTIES AUTOMOC OFF
    CXX_COMPILER_LAUNCHER "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/pch-sum.sh;${PROJECT_SOURCE_DIR}")
  target_link_libraries(${name} PRIVATE ${QP_LINKS})
  target_compile_definitions(${name} PRIVATE ${QP_DEFINITIONS})
  target_include_directories(${name} PRIVATE "${QUARROW_PCH_DIR}")
  target_precompile_headers(${name} PRIVATE "${QUARROW_PCH_DIR}/${header}")
endfunction()

# quarrow_use_pch(<target> <pch target>): <target> compiles with the
# precompiled header that <pch target> makes.
function(quarrow_use_pch target pch)
  if(QUARROW_PCH)
    target_precompile_headers(${target} REUSE_FROM ${pch})
  endif()
endfunction()

# The program's set, made before the libraries that use it.
quarrow_pch_target(quarrow_pch quarrow_pch.h
  LINKS Qt6::Core Qt6::Gui Qt6::Widgets Qt6::Network
  DEFINITIONS QT_NO_KEYWORDS)
