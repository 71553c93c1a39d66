#!/usr/bin/env bash
# Installs what is missing, builds the sanitizer build and runs every test
# through CTest under AddressSanitizer and UndefinedBehaviorSanitizer (windows
# on Qt's offscreen platform, the credential store in a private D-Bus session
# with its own keyring), then runs each fuzz target for a few seconds.
#
# One build (build/asan, clang: tools/asan-build.sh) serves the tests, the
# fuzz targets and clang-tidy (tools/tidy.sh, on the files changed since
# .ci/tidy-base). Each stage says how long it took and the run ends with a
# table of the stage times, so a slow stage shows in every CI log; the last
# line counts the tests.
set -euo pipefail
cd "$(dirname "$0")"
source tools/stage.sh
mkdir -p build

stage "Dependencies" ./tools/install-deps.sh e2e clang
stage "Build (clang, ASan/UBSan)" ./tools/asan-build.sh

# clang-tidy on the files changed since the tree was last found clean
# (.ci/tidy-base); its findings fail the run but do not stop the tests.
status=0
stage "clang-tidy" ./tools/tidy.sh || status=$?

# Every test; any sanitizer report fails the test it happens in. A failing
# test does not stop the run: the fuzzing still runs and the count says it.
run_tests() { ./tools/test-sanitizers.sh 2>&1 | tee build/asan-ctest.log; }
stage "Tests (ASan/UBSan)" run_tests || status=$?

# Fuzzing smoke test: each libFuzzer target for a few seconds from a fixed seed.
stage "Fuzzing" ./tools/fuzz.sh 5 || status=$?

stage_report
failed='' total=''
read -r failed total < <(sed -n 's/.*tests passed, \([0-9]*\) tests failed out of \([0-9]*\).*/\1 \2/p' build/asan-ctest.log | tail -1) || true
echo "Tests: $(( ${total:-0} - ${failed:-0} )) passed, ${failed:-0} failed"
[ -n "${total:-}" ] || { echo "test.sh: no test count in build/asan-ctest.log" >&2; status=1; }
exit $status
