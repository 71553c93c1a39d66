#!/usr/bin/env bash
# Screenshots of the dump window: starts Quarrow under Xvfb with a fresh
# home folder, opens its dump window, dumps a generated fixture site served
# by a local nginx over HTTPS, and saves PNGs of the window idle, running
# (statistics area open) and finished.
#
#   tools/screenshot.sh [OUTDIR]        default OUTDIR: screenshots/
#
# Environment: BUILD (build folder, default build/screens), PAGES (size of
# the fixture site, default 1500), DISPLAY_NUMBER (default 97), ONLY (run
# only that script of tools/screenshots/ after the dump window's pictures).
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$(pwd)
OUT=$(mkdir -p "${1:-screenshots}" && cd "${1:-screenshots}" && pwd)
BUILD=${BUILD:-build/screens}
PAGES=${PAGES:-1500}
DISPLAY_NUMBER=${DISPLAY_NUMBER:-97}

./tools/install-deps.sh screens e2e
if ! command -v xdotool >/dev/null; then
  # Types the address and presses Return in the window, as a person would.
  if [ "$(id -u)" -eq 0 ]; then apt-get install -y xdotool >/dev/null; else sudo apt-get install -y xdotool >/dev/null; fi
fi

if [ ! -f "$BUILD/CMakeCache.txt" ]; then
  cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUARROW_BUILD_TESTS=OFF -DQUARROW_BUILD_BENCH=OFF >/dev/null
fi
if ! log=$(cmake --build "$BUILD" --target quarrow quarrow_resources 2>&1); then
  echo "$log" | tail -n 20 >&2
  exit 1
fi

WORK=$(mktemp -d)
XVFB_PID=""
APP_PID=""
cleanup() {
  [ -n "$APP_PID" ] && kill "$APP_PID" 2>/dev/null || true
  [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null || true
  "$ROOT/tools/site-server.sh" stop "$WORK/server" >/dev/null 2>&1 || true
  [ -n "${KEEP:-}" ] && echo "work folder kept: $WORK" || rm -rf "$WORK"
}
trap cleanup EXIT

# The fixture site, served over HTTPS by a test authority the program trusts.
mkdir -p "$WORK/server" "$WORK/out/site"
PORT=$("$ROOT/tools/site-server.sh" start "$WORK/out/site" "$WORK/server")
ORIGIN="https://127.0.0.1:$PORT"
python3 tests/fixtures/gen_site.py --pages "$PAGES" --seed 7 --origin "$ORIGIN" "$WORK/out" >/dev/null

export QUARROW_CA_CERTS="$WORK/server/ca.pem"
export QUARROW_MAKER_SERVER="https://127.0.0.1:9"  # nothing answers: no traffic leaves the machine

Xvfb ":$DISPLAY_NUMBER" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
XVFB_PID=$!
export DISPLAY=":$DISPLAY_NUMBER"
export QT_QPA_PLATFORM=xcb
for _ in $(seq 50); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.1; done

# A fresh user. A first start writes the default settings file (with the
# built-in file-type map); then the settings the screenshots need are put
# in, among them today's update-check date, so that no question is asked.
export HOME="$WORK/home"
export XDG_CONFIG_HOME="$HOME/.config" XDG_DATA_HOME="$HOME/.local/share" XDG_CACHE_HOME="$HOME/.cache"
export XDG_DOCUMENTS_DIR="$HOME/Documents"
DOWNLOADS="$HOME/Downloads"
PREFS="$XDG_CONFIG_HOME/Velmora/Quarrow/Preferences.ini"
mkdir -p "$DOWNLOADS" "$XDG_DOCUMENTS_DIR"
"$ROOT/$BUILD/quarrow" >"$WORK/first-start.log" 2>&1 &
APP_PID=$!
for _ in $(seq 100); do [ -s "$PREFS" ] && break; sleep 0.1; done
sleep 1
kill "$APP_PID" 2>/dev/null || true
wait "$APP_PID" 2>/dev/null || true
APP_PID=""
[ -s "$PREFS" ] || { echo "the program wrote no settings file" >&2; exit 1; }
setpref() {
  if grep -q "^$1=" "$PREFS"; then
    sed -i "s|^$1=.*|$1=\t$2|" "$PREFS"
  else
    printf '%s=\t%s\n' "$1" "$2" >>"$PREFS"
  fi
}
setpref CheckForUpdatesAtLaunch 0
setpref LastUpdateCheckDate "$(date +%Y%m%d)"
setpref Download_Path "$DOWNLOADS"
setpref ExtractLinks 1
setpref Deph_Level 500
setpref Connections 2
setpref RebuildHierarchy 1
setpref Re-link 1
setpref WindowLeft 40
setpref WindowTop 40
setpref WindowWidth 760
setpref WindowHeight 560

export QT_QPA_PLATFORM=xcb
"$ROOT/$BUILD/quarrow" >"$WORK/quarrow.log" 2>&1 &
APP_PID=$!

WINDOW=$(xdotool search --sync --onlyvisible --name 'untitled' | head -n 1)
sleep 1
shot() { import -window "$WINDOW" "$OUT/$1.png"; echo "$OUT/$1.png"; }

shot window-idle

xdotool windowfocus --sync "$WINDOW"
xdotool type --delay 15 "$ORIGIN/"
xdotool key Return
sleep 0.6
shot window-running

# Finished when no file has been added for three seconds (at most a minute).
last=-1
for _ in $(seq 60); do
  count=$(find "$DOWNLOADS" -type f | wc -l)
  [ "$count" -eq "$last" ] && [ "$count" -gt 0 ] && break
  last=$count
  sleep 3
done
sleep 1
shot window-finished
# What the copy lacks of the site (every address with a query has a file of
# its own, so the copy holds more files than the site's list).
echo "copy: $(python3 tests/fixtures/check_dump.py --site "$WORK/out" --origin "$ORIGIN" "$DOWNLOADS/127.0.0.1_$PORT")"
# The other windows: each script in tools/screenshots/ opens its window as a
# person would (menus, toolbar buttons, keys), shoots it with shot_window and
# closes it again. ONLY=<script name> runs just that one.
shot_window() {  # shot_window "window title" file-name
  local id
  id=$(xdotool search --sync --onlyvisible --name "$1" | tail -n 1)
  sleep 0.5
  import -window "$id" "$OUT/$2.png"
  echo "$OUT/$2.png"
}
# Opens the dump window's Help menu with a click on its title and picks the
# entry that many presses of Up from the menu's top reach.
help_menu_entry() {  # help_menu_entry <presses of Up>
  xdotool windowraise "$WINDOW"
  xdotool windowfocus --sync "$WINDOW"
  xdotool mousemove --window "$WINDOW" "${HELP_MENU_X:-209}" 12 click 1
  sleep 0.5
  for _ in $(seq "$1"); do xdotool key Up; done
  xdotool key Return
}
for scene in "$ROOT"/tools/screenshots/*.sh; do
  [ -e "$scene" ] || continue
  name=$(basename "$scene" .sh)
  [ -n "${ONLY:-}" ] && [ "$ONLY" != "$name" ] && continue
  xdotool windowfocus --sync "$WINDOW"
  # shellcheck source=/dev/null
  source "$scene"
done

# Closing the window saves the settings as a person's quitting would.
xdotool key --window "$WINDOW" ctrl+w >/dev/null 2>&1 || true
sleep 1
