#!/usr/bin/env bash
# Copies a real site with Quarrow ("Web Site", infinite depth) and with
# wget -m -p, both from nginx over HTTPS on 127.0.0.1, then checks the
# Quarrow copy as a user would open it:
#   - every file of wget's copy is in Quarrow's (tools/compare-copies.py);
#   - every saved page keeps the text of the page as served, outside its tags
#     (tools/compare-text.py);
#   - N saved pages opened from disk in headless Chromium load with no failed
#     sub-resource, no sub-resource from the server and no dead local link
#     (tools/offline-check.py; links to files the site itself lacks are
#     counted apart as "absent").
#
#   bench/offline-copies.sh [--site DIR] [--pages N] [--build DIR] [--keep]
#                           [--ignore-extension EXT]...
#
#   --site     folder to serve (default /usr/share/doc/python3.11/html)
#   --pages    pages opened in Chromium (default 60)
#   --build    build folder holding bench/bench_site_dump (default build/release,
#              configured and built as Release when missing)
#   --ignore-extension  leave reference files of this type out of the comparison
#   --keep     keep the work folder and print its path
#
# Needs nginx-light, openssl, wget, python3 and chromium
# (tools/install-deps.sh e2e browser). Only 127.0.0.1 is contacted.
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$PWD

SITE=/usr/share/doc/python3.11/html
PAGES=60
BUILD=build/release
KEEP=0
IGNORE=()
while [ $# -gt 0 ]; do
  case "$1" in
    --site) SITE=$(cd "$2" && pwd); shift 2 ;;
    --pages) PAGES=$2; shift 2 ;;
    --build) BUILD=$2; shift 2 ;;
    --ignore-extension) IGNORE+=(--ignore-extension "$2"); shift 2 ;;
    --keep) KEEP=1; shift ;;
    *) echo "unknown option $1 (see the head of $0)" >&2; exit 2 ;;
  esac
done

SITE_DUMP=$BUILD/bench/bench_site_dump
if [ ! -x "$SITE_DUMP" ]; then
  cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUARROW_BUILD_TESTS=OFF >/dev/null
fi
cmake --build "$BUILD" --target bench_site_dump >/dev/null
SITE_DUMP=$(realpath "$SITE_DUMP")

WORK=$(mktemp -d "${TMPDIR:-/tmp}/quarrow-offline.XXXXXX")
cleanup() {
  "$ROOT/tools/site-server.sh" stop "$WORK/server" || true
  if [ "$KEEP" -eq 1 ]; then echo "work folder kept: $WORK" >&2; else rm -rf "$WORK"; fi
}
trap cleanup EXIT

PORT=$("$ROOT/tools/site-server.sh" start "$SITE" "$WORK/server")
ORIGIN="https://127.0.0.1:$PORT"
CA=$WORK/server/ca.pem

mkdir -p "$WORK/quarrow/.home" "$WORK/wget"
env QT_QPA_PLATFORM=offscreen QUARROW_CA_CERTS="$CA" HOME="$WORK/quarrow/.home" \
  "$SITE_DUMP" --url "$ORIGIN/" --folder "$WORK/quarrow/copy" --depth 500 --logs none >"$WORK/quarrow.log" 2>&1 || {
  echo "the Quarrow dump did not finish, see $WORK/quarrow.log" >&2
}
echo "quarrow: $(tail -n 1 "$WORK/quarrow.log")"
wget -q -m -p --ca-certificate="$CA" -P "$WORK/wget" "$ORIGIN/" || true  # 404s give a non-zero status

QUARROW_HOST=$(find "$WORK/quarrow/copy" -mindepth 1 -maxdepth 1 -type d | head -n 1)
WGET_HOST=$(find "$WORK/wget" -mindepth 1 -maxdepth 1 -type d | head -n 1)
# A copy that saved nothing has no site folder: say so instead of checking
# whatever an empty path names.
[ -n "$QUARROW_HOST" ] || { echo "offline-copies.sh: Quarrow saved nothing (see its line above)" >&2; exit 1; }
[ -n "$WGET_HOST" ] || { echo "offline-copies.sh: wget saved nothing" >&2; exit 1; }
echo "files: quarrow $(find "$QUARROW_HOST" -type f | wc -l), wget $(find "$WGET_HOST" -type f | wc -l)"
status=0
echo "against wget -m -p: $(python3 "$ROOT/tools/compare-copies.py" "${IGNORE[@]}" "$WGET_HOST" "$QUARROW_HOST" | tee "$WORK/compare.txt" | head -n 1)"
tail -n +2 "$WORK/compare.txt" | head -n 20
[ "$(sed -n 's/.* missing=\([0-9]*\).*/\1/p' "$WORK/compare.txt" | head -n 1)" = 0 ] || status=1
text=$(python3 "$ROOT/tools/compare-text.py" "$SITE" "$QUARROW_HOST" 2>/dev/null) || status=1
echo "text against the pages served: $text"
echo "in Chromium: $(python3 "$ROOT/tools/offline-check.py" --pages "$PAGES" --site "$SITE" "$QUARROW_HOST" | tee "$WORK/offline.txt" | head -n 1)"
tail -n +2 "$WORK/offline.txt" | head -n 20
[ "$(wc -l <"$WORK/offline.txt")" -le 1 ] || status=1
exit $status
