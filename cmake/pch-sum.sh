#!/usr/bin/env bash
# Compiler launcher of the targets that make the precompiled headers (see
# cmake/Precompiled.cmake):
#
#   pch-sum.sh <source folder> <compiler> <arguments...>
#
# Runs the compile, then writes <header>.pch.sum beside the precompiled
# header it made. Why: the compiler cache (ccache, run with
# CCACHE_PCH_EXTSUM=1) hashes that file in place of the precompiled header
# for every file compiled with it. The header's own bytes name the folder it
# was made in, so without the sum a fresh clone in another folder, which
# makes its own header, would miss the cache for every such file.
#
# The sum covers what decides the header's contents, with the clone's
# folders taken out: the compile's arguments (the source and build folders
# replaced by placeholders) and the contents of every file it read (from the
# compiler's dependency list; each of ours named relative to the source
# folder). The files the build generates around the header list are left
# out: they only name the header list, whose contents count.
set -euo pipefail
source_dir=$1
shift
"$@"

out='' depfile=''
for ((i = 1; i < $#; i++)); do
  case ${!i} in
    -o) j=$((i + 1)); out=${!j} ;;
    -MF) j=$((i + 1)); depfile=${!j} ;;
  esac
done
case $out in
  *.pch | *.gch) ;;
  *) exit 0 ;;   # the target's own stub file, compiled like any other
esac
[ -n "$depfile" ] || { echo "pch-sum.sh: no dependency file (-MF) for $out" >&2; exit 1; }

build_dir=$(pwd -P)
{
  # The arguments, one a line, without the folders of this clone.
  printf '%s\n' "$@" | sed -e "s|$build_dir|<build>|g" -e "s|$source_dir|<source>|g"
  # The inputs as "checksum name", sorted by name so that the list's order
  # is stable. One sha256sum for all of them: there are about a thousand.
  sed -e 's/^[^:]*://' -e 's/\\$//' "$depfile" | tr ' ' '\n' | sed '/^$/d' |
    xargs realpath -m | grep -v "^$build_dir/" | LC_ALL=C sort -u |
    xargs sha256sum | sed "s|  $source_dir/|  |"
} | sha256sum | cut -d' ' -f1 >"$out.sum.new"
mv "$out.sum.new" "$out.sum"
