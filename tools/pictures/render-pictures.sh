#!/usr/bin/env bash
# Rebuilds resources/pictures from the drawings in make_svgs.py:
# writes the SVG sources, builds the small Qt renderer and renders every
# picture at its sizes ("@2x", "@3x").
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
build="${TMPDIR:-/tmp}/quarrow-picture-renderer"
python3 "$here/make_svgs.py"
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" >/dev/null
mkdir -p "$root/resources/pictures"
QT_QPA_PLATFORM=offscreen "$build/render" "$here/svg" "$root/resources/pictures"
echo "pictures written to $root/resources/pictures"
