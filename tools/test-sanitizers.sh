#!/usr/bin/env bash
# Builds the tests with AddressSanitizer and UndefinedBehaviorSanitizer in
# build/asan and runs every one through CTest. Any report fails the run:
# errors abort the test (-fno-sanitize-recover), leaks fail it at exit.
# Leaks and one-definition reports that come from the system's libraries
# (Qt's plugins, fontconfig, D-Bus, GLib) are named in tools/sanitizers/*.supp;
# nothing is switched off.
#
#   tools/test-sanitizers.sh [ctest arguments...]   e.g. -R '^dump\.'
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${QUARROW_ASAN_BUILD:-build/asan}
SUPP=$PWD/tools/sanitizers
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DQUARROW_SANITIZE=address,undefined -DQUARROW_BUILD_BENCH=OFF >/dev/null
cmake --build "$BUILD"

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:halt_on_error=1:check_initialization_order=1:strict_init_order=1:detect_odr_violation=2:suppressions=$SUPP/asan.supp"
export LSAN_OPTIONS="suppressions=$SUPP/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:suppressions=$SUPP/ubsan.supp"
./tools/with-keyring.sh ctest --test-dir "$BUILD" --output-on-failure -j"$(nproc)" "$@"
