#!/usr/bin/env bash
# Builds the tests with AddressSanitizer and UndefinedBehaviorSanitizer in
# build/asan (tools/asan-build.sh: clang, the same build as the fuzz targets)
# and runs every one through CTest. Any report fails the run: errors abort the
# test (-fno-sanitize-recover), leaks fail it at exit.
# Leaks and one-definition reports that come from the system's libraries
# (Qt's plugins, fontconfig, D-Bus, GLib) are named in tools/sanitizers/*.supp;
# nothing is switched off.
#
# With QUARROW_TSAN_BUILD set (e.g. build/tsan) it builds there with
# ThreadSanitizer instead and runs the tests whose code crosses threads: the
# workers, the page pool and whole dumps (crawler and e2e tests, unless other
# ctest arguments pick tests). Any data race fails the test it happens in;
# tools/sanitizers/tsan.supp names the reports that are not races of ours.
#
#   tools/test-sanitizers.sh [ctest arguments...]   e.g. -R '^dump\.'
#   QUARROW_TSAN_BUILD=build/tsan tools/test-sanitizers.sh
set -euo pipefail
cd "$(dirname "$0")/.."
SUPP=$PWD/tools/sanitizers
export QT_QPA_PLATFORM=offscreen

if [ -n "${QUARROW_TSAN_BUILD:-}" ]; then
  BUILD=$QUARROW_TSAN_BUILD
  cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
    -DQUARROW_SANITIZE=thread -DQUARROW_BUILD_BENCH=OFF >/dev/null
  cmake --build "$BUILD" --target test_crawler test_e2e
  # QProcess starts programs with a vfork-like clone that the sanitizer
  # mistakes for a fork, which blinds it on the starting thread from then on;
  # tsan-spawn.c passes such clones by (see there).
  SPAWN="$(cd "$BUILD" && pwd)/tsan-spawn.so"
  "${CC:-cc}" -shared -fPIC -O2 -Wall -Wextra -o "$SPAWN" "$SUPP/tsan-spawn.c" -ldl
  export LD_PRELOAD="$SPAWN${LD_PRELOAD:+:$LD_PRELOAD}"
  # Qt itself is not built with ThreadSanitizer: its own reads and writes are
  # not checked (ignore_noninstrumented_modules), only ours are.
  export TSAN_OPTIONS="halt_on_error=0:exitcode=66:second_deadlock_stack=1:history_size=4:ignore_noninstrumented_modules=1:suppressions=$SUPP/tsan.supp"
  [ $# -gt 0 ] || set -- -R '^crawler\.|^e2e\.'
  ./tools/with-keyring.sh ctest --test-dir "$BUILD" --output-on-failure -j"$(nproc)" "$@"
  exit
fi

BUILD=${QUARROW_ASAN_BUILD:-build/asan}
./tools/asan-build.sh

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:halt_on_error=1:check_initialization_order=1:strict_init_order=1:detect_odr_violation=2:suppressions=$SUPP/asan.supp"
export LSAN_OPTIONS="suppressions=$SUPP/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:suppressions=$SUPP/ubsan.supp"
[ -x /usr/lib/llvm-14/bin/llvm-symbolizer ] && export ASAN_SYMBOLIZER_PATH=/usr/lib/llvm-14/bin/llvm-symbolizer
# Two tests more at once than there are cores: most of a test's time is
# spent waiting (on its local servers, on timers, on a window to show), so
# with one test per core the cores stand idle much of the time. On 2 cores
# this halves the stage (eight at once took no less than four); twice the
# cores on a busy 8-core machine starved the heaviest computing tests
# (the random-page comparisons) past their time limit.
./tools/with-keyring.sh ctest --test-dir "$BUILD" --output-on-failure -j"$(( $(nproc) + 2 ))" "$@"
