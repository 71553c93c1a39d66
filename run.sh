#!/usr/bin/env bash
# Installs what is missing, builds a Release build and starts Quarrow.
set -euo pipefail
cd "$(dirname "$0")"
./tools/install-deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUARROW_BUILD_TESTS=OFF -DQUARROW_BUILD_BENCH=OFF >/dev/null
cmake --build build/release
exec ./build/release/quarrow "$@"
