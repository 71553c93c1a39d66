#!/usr/bin/env bash
# Builds the libFuzzer targets (clang-14, AddressSanitizer and
# UndefinedBehaviorSanitizer) in build/asan, the build the sanitizer tests use
# too (tools/asan-build.sh), and runs each for a given time.
#
#   tools/fuzz.sh [SECONDS] [TARGET...]     default 60 seconds, every target
#
# Each target starts from its seeds in fuzz/corpus/<name>/ and grows a working
# corpus in build/asan/corpus/<name>/ (kept between runs, never in the source
# tree). A crash, a sanitizer report, a leak, an input slower than 10 s or a
# process above 2 GB fails the run; the input is kept in
# build/asan/artifacts/<name>/ and the run exits non-zero.
# The random seed is fixed, so a short run (CI's smoke test) repeats the same
# inputs on every machine.
set -euo pipefail
cd "$(dirname "$0")/.."
SECONDS_EACH=${1:-60}
shift || true
BUILD=${QUARROW_ASAN_BUILD:-build/asan}

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for source in fuzz/fuzz_*.cpp; do
    targets+=("$(basename "$source" .cpp)")
  done
fi
QUARROW_ASAN_BUILD=$BUILD ./tools/asan-build.sh "${targets[@]}"

export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1:suppressions=$PWD/tools/sanitizers/asan.supp"
export LSAN_OPTIONS="suppressions=$PWD/tools/sanitizers/lsan.supp"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:suppressions=$PWD/tools/sanitizers/ubsan.supp"
export QT_QPA_PLATFORM=offscreen
[ -x /usr/lib/llvm-14/bin/llvm-symbolizer ] && export ASAN_SYMBOLIZER_PATH=/usr/lib/llvm-14/bin/llvm-symbolizer

failed=()
for target in "${targets[@]}"; do
  work="$BUILD/corpus/$target"
  artifacts="$BUILD/artifacts/$target"
  mkdir -p "$work" "$artifacts"
  seeds=()
  [ -d "fuzz/corpus/$target" ] && seeds=("fuzz/corpus/$target")
  echo "== $target (${SECONDS_EACH}s)"
  if ! "$BUILD/fuzz/$target" -max_total_time="$SECONDS_EACH" -seed=1 -timeout=10 -rss_limit_mb=2048 \
      -max_len=65536 -print_final_stats=1 -artifact_prefix="$artifacts/" "$work" "${seeds[@]}" \
      >"$BUILD/$target.log" 2>&1; then
    tail -n 60 "$BUILD/$target.log"
    failed+=("$target")
  else
    grep -E '^stat::number_of_executed_units|^Done' "$BUILD/$target.log" | tr '\n' ' '
    echo
  fi
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz: failed: ${failed[*]} (inputs in $BUILD/artifacts/)" >&2
  exit 1
fi
echo "fuzz: ${#targets[@]} targets, ${SECONDS_EACH}s each: no failure"
