#!/usr/bin/env bash
# Runs clang-tidy (the checks in .clang-tidy, every finding an error) on the
# C++ files that changed since the tree was last found clean, in parallel.
#
#   tools/tidy.sh [-jN]            files changed since .ci/tidy-base, plus the
#                                  work tree's changed and new files
#   tools/tidy.sh --all [-jN]      every file; when every file is clean and no
#                                  C++ file differs from HEAD, writes HEAD into
#                                  .ci/tidy-base (commit that file)
#
# Why a recorded base and not "changed on this branch": CI checks out one
# commit in a fresh clone, where branches say nothing; the base is a fixed
# point that every clone has. Should the clone lack that commit, or
# .clang-tidy have changed since it, every file is checked: about an hour of
# processor time, too long for CI, so whoever changes .clang-tidy runs --all
# and commits the moved base with it.
#
# clang-tidy reads the compile database of the sanitizer build (build/asan,
# or $QUARROW_ASAN_BUILD; tools/asan-build.sh makes it), which is clang's own
# and reuses that build's precompiled headers. A changed header is checked
# through its own .cpp, or, without one, through every file that includes it.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${QUARROW_ASAN_BUILD:-build/asan}
BASE_FILE=.ci/tidy-base
TIDY=${CLANG_TIDY:-clang-tidy-14}

all=0
jobs=$(nproc)
for arg in "$@"; do
  case $arg in
    --all) all=1 ;;
    -j*) jobs=${arg#-j} ;;
    *) echo "usage: tools/tidy.sh [--all] [-jN]" >&2; exit 2 ;;
  esac
done

db=$BUILD/compile_commands.json
[ -f "$db" ] || { echo "tidy.sh: no $db; run tools/asan-build.sh first" >&2; exit 1; }

# The repository's C++ files that the build compiles, relative to the top.
compiled_sources() {
  python3 - "$db" "$PWD" <<'EOF'
import json, os, sys
db, top = sys.argv[1], sys.argv[2] + os.sep
for entry in json.load(open(db)):
    path = os.path.normpath(os.path.join(entry["directory"], entry["file"]))
    if path.startswith(top) and not path[len(top):].startswith("build"):
        print(path[len(top):])
EOF
}
mapfile -t compiled < <(compiled_sources | sort -u)

changed_files() {
  local base
  base=$(cat "$BASE_FILE" 2>/dev/null || true)
  if [ -z "$base" ] || ! git cat-file -e "$base^{commit}" 2>/dev/null; then
    echo "tidy.sh: base commit '${base:-none}' not in this clone; checking every file" >&2
    return 1
  fi
  if ! git diff --quiet "$base" -- .clang-tidy; then
    echo "tidy.sh: .clang-tidy changed since the base; checking every file" >&2
    return 1
  fi
  # Committed since the base and changed in the work tree (git diff against
  # the base covers both), plus new files git does not track yet.
  {
    git diff --name-only --diff-filter=d "$base" -- '*.cpp' '*.h'
    git ls-files --others --exclude-standard -- '*.cpp' '*.h'
  } | sort -u
}

# The files to give clang-tidy: sources as they are, headers through the
# sources that compile them.
to_check() {
  local file stem
  local -A wanted=()
  local -A is_compiled=()
  for file in "${compiled[@]}"; do is_compiled[$file]=1; done
  while read -r file; do
    case $file in
      *.cpp) [ -n "${is_compiled[$file]:-}" ] && wanted[$file]=1 ;;
      *.h)
        stem=${file%.h}
        if [ -n "${is_compiled[$stem.cpp]:-}" ]; then
          wanted[$stem.cpp]=1
        else
          while read -r user; do
            [ -n "${is_compiled[$user]:-}" ] && wanted[$user]=1
          done < <(grep -rlF --include='*.cpp' "$(basename "$file")\"" src tests bench fuzz || true)
        fi
        ;;
    esac
  done
  printf '%s\n' "${!wanted[@]}" | sed '/^$/d' | sort
}

if [ $all -eq 1 ]; then
  files=("${compiled[@]}")
else
  if list=$(changed_files); then
    mapfile -t files < <(to_check <<<"$list")
  else
    files=("${compiled[@]}")
  fi
fi

if [ ${#files[@]} -eq 0 ]; then
  echo "tidy.sh: no changed C++ files"
  exit 0
fi
echo "tidy.sh: checking ${#files[@]} files with $jobs jobs"

# One clang-tidy per file; a file's report is printed whole once it is done,
# so parallel reports do not interleave.
log=$(mktemp -d)
trap 'rm -rf "$log"' EXIT
export TIDY BUILD log
check_one() {
  local out
  out=$log/$(echo "$1" | tr / _)
  if ! "$TIDY" -p "$BUILD" --quiet "$1" >"$out" 2>&1; then
    grep -v '^[0-9]* warnings\? generated\.$' "$out" || true
    touch "$out.failed"
  fi
}
export -f check_one
# shellcheck disable=SC2016 # "$1" is the inner shell's
printf '%s\n' "${files[@]}" | xargs -P "$jobs" -I{} bash -c 'check_one "$1"' _ {}

failed=$(find "$log" -name '*.failed' | wc -l)
if [ "$failed" -ne 0 ]; then
  echo "tidy.sh: findings in $failed of ${#files[@]} files" >&2
  exit 1
fi
echo "tidy.sh: ${#files[@]} files clean"

if [ $all -eq 1 ]; then
  if [ -z "$(git status --porcelain -- '*.cpp' '*.h' .clang-tidy)" ]; then
    git rev-parse HEAD >"$BASE_FILE"
    echo "tidy.sh: $BASE_FILE now $(cat "$BASE_FILE")"
  else
    echo "tidy.sh: C++ files differ from HEAD; $BASE_FILE left as it is"
  fi
fi
