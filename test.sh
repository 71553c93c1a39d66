#!/usr/bin/env bash
# Installs what is missing, builds the tests and runs every one through CTest
# (windows on Qt's offscreen platform, the credential store in a private
# D-Bus session with its own keyring).
set -euo pipefail
cd "$(dirname "$0")"
./tools/install-deps.sh e2e fuzz
BUILD=build/test
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Debug >/dev/null
cmake --build "$BUILD"
export QT_QPA_PLATFORM=offscreen
./tools/with-keyring.sh ctest --test-dir "$BUILD" --output-on-failure -j"$(nproc)" 2>&1 | tee "$BUILD/ctest.log"
# The same tests built with AddressSanitizer and UndefinedBehaviorSanitizer
# (build/asan): any report fails the run.
./tools/test-sanitizers.sh 2>&1 | tee build/asan-ctest.log
# Fuzzing smoke test: each libFuzzer target (build/fuzz, clang) for a few
# seconds from a fixed seed.
./tools/fuzz.sh 5

# One closing line for the whole run: the tests of both builds.
summary() { sed -n 's/.*tests passed, \([0-9]*\) tests failed out of \([0-9]*\).*/\1 \2/p' "$1" | tail -1; }
read -r failed total < <(summary "$BUILD/ctest.log")
read -r asan_failed asan_total < <(summary build/asan-ctest.log)
echo "Tests: $((total - failed + asan_total - asan_failed)) passed, $((failed + asan_failed)) failed"
