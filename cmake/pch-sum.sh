#!/usr/bin/env bash
# Compiler launcher of the targets that make the precompiled headers (see
# cmake/Precompiled.cmake):
#
#   pch-sum.sh <source folder> [ccache] <compiler> <arguments...>
#
# Runs the compile, then writes <header>.pch.sum (or .gch.sum) beside the
# precompiled header: a checksum of the contents of every file it was made
# from, each named relative to the source folder. ccache (with sloppiness
# pch_external_checksum option) hashes that sum in place of the precompiled header,
# whose bytes hold the folder it was made in; so a clone in another folder,
# which makes its own precompiled header, still hits what an earlier clone
# compiled with an equal one. The files the build generates around the header
# list are left out: they only name the header list, whose content counts.
set -euo pipefail
source_dir=$1
shift
"$@"

out='' depfile=''
while [ $# -gt 0 ]; do
  case $1 in
    -o) out=$2; shift ;;
    -MF) depfile=$2; shift ;;
  esac
  shift
done
case $out in
  *.pch | *.gch) ;;
  *) exit 0 ;;
esac
[ -n "$depfile" ] || { echo "pch-sum.sh: no depfile (-MF) for $out" >&2; exit 1; }

build_dir=$PWD
sed -e 's/^[^:]*://' -e 's/\\$//' "$depfile" | tr ' ' '\n' | sed '/^$/d' | sort -u |
  while IFS= read -r file; do
    case $file in
      /*) ;;
      *) file=$build_dir/$file ;;
    esac
    case $file in
      "$build_dir"/*) continue ;;
    esac
    printf '%s %s\n' "${file#"$source_dir"/}" "$(sha256sum <"$file" | cut -d' ' -f1)"
  done | LC_ALL=C sort | sha256sum | cut -d' ' -f1 >"$out.sum"
