#!/usr/bin/env bash
# Configures and builds the sanitizer build that the tests and the fuzz
# targets share: clang-14 with AddressSanitizer and UndefinedBehaviorSanitizer,
# plus libFuzzer's coverage instrumentation (fuzzer-no-link). The fuzz targets
# link libFuzzer; the tests link without it and run as plain programs.
# One build for both halves CI's compile time. The instrumentation costs the
# tests little: they mostly wait on sockets and timers, and instrumenting
# only the code the fuzz targets reach ran the whole suite no faster within
# what one run differs from the next.
#
#   tools/asan-build.sh [TARGET...]     default: everything (tests, fuzz targets, benchmarks)
#
# The build folder is build/asan, or $QUARROW_ASAN_BUILD.
# -O0 with line tables only: sanitizer reports keep their file:line stack
# traces, and with the precompiled headers the compiler's time goes mostly
# into code generation, which -O1 would make about 60% dearer and full debug
# information dearer still, while the tests, which mostly wait on sockets and
# timers, gain little from faster code. For a debugger use a plain Debug build.
# Warnings are errors here (CI's build), so that none is left standing.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${QUARROW_ASAN_BUILD:-build/asan}
CXX_ASAN=${CXX_ASAN:-clang++-14}

./tools/install-deps.sh clang
settings=(-G Ninja -DCMAKE_BUILD_TYPE=Debug "-DCMAKE_CXX_COMPILER=$CXX_ASAN"
  "-DCMAKE_CXX_FLAGS_DEBUG=-O0 -gline-tables-only"
  -DQUARROW_SANITIZE=address,undefined,fuzzer-no-link -DQUARROW_BUILD_FUZZ=ON
  -DCMAKE_COMPILE_WARNING_AS_ERROR=ON)
# Configured only when the folder is new or these settings changed (test.sh
# builds, then the test and fuzz scripts call this again); ninja runs cmake
# again by itself when a CMakeLists.txt changes.
if [ ! -f "$BUILD/build.ninja" ] || [ "$(cat "$BUILD/asan-build.settings" 2>/dev/null)" != "${settings[*]}" ]; then
  cmake -S . -B "$BUILD" "${settings[@]}" >/dev/null
  echo "${settings[*]}" >"$BUILD/asan-build.settings"
fi
cmake --build "$BUILD" ${1:+--target "$@"}
