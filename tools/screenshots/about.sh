# The About box, its tools menu and licence window, and Check for Updates
# against a maker's server that does not answer. Sourced by
# tools/screenshot.sh (see README there): $WINDOW is the dump window.
#
# The Help menu is opened with a click on its title in the menu bar; its
# last two entries are "About Quarrow..." and "Check for Updates...".

window_gone() {  # window_gone "<title regex>": true once no such window shows
  for _ in $(seq 50); do
    xdotool search --onlyvisible --name "$1" >/dev/null 2>&1 || return 0
    sleep 0.1
  done
  return 1
}

# About box, from Help > About Quarrow...
help_menu_entry 2
shot_window '^Quarrow$' about-box
ABOUT=$(xdotool search --onlyvisible --name '^Quarrow$' | tail -n 1)

# Its tools menu (the button in the top-right corner): the whole screen,
# since the menu is a window of its own.
xdotool mousemove --window "$ABOUT" 399 20 click 1
sleep 0.6
import -window root "$OUT/about-tools-menu.png"
echo "$OUT/about-tools-menu.png"

# License Agreement: the first entry. The maker's server answers nothing
# here, so the window says the page could not be had.
xdotool key Down Return
sleep 1.5
shot_window '^License Agreement$' about-license
xdotool key Return  # Close is the default button
window_gone '^License Agreement$' || echo "the licence window did not close" >&2

# Restore Factory Settings asks first: shoot the question, answer Cancel.
xdotool mousemove --window "$ABOUT" 399 20 click 1
sleep 0.6
xdotool key Down Down Return
sleep 0.8
import -window root "$OUT/about-reset-question.png"
echo "$OUT/about-reset-question.png"
xdotool key Escape
sleep 0.5
xdotool windowfocus --sync "$ABOUT"
xdotool key ctrl+w
window_gone '^Quarrow$' || echo "the About box did not close" >&2

# Check for Updates against a refused port: the error box, and no progress
# window left behind once it is answered.
help_menu_entry 1
sleep 1.5
import -window root "$OUT/update-server-refused.png"
echo "$OUT/update-server-refused.png"
xdotool key Return
window_gone '^Progress$' || echo "the progress window stayed after the error" >&2

# A maker's server that takes the connection and never answers: the
# program is started again pointed at it.
HOLE_PORT_FILE=$(mktemp)
python3 - "$HOLE_PORT_FILE" <<'PY' &
import socket, sys, time
server = socket.socket()
server.bind(("127.0.0.1", 0))
server.listen(16)
open(sys.argv[1], "w").write(str(server.getsockname()[1]))
held = []
server.settimeout(120)
try:
    while True:
        held.append(server.accept()[0])  # taken, never answered
except OSError:
    pass
PY
HOLE_PID=$!
for _ in $(seq 50); do [ -s "$HOLE_PORT_FILE" ] && break; sleep 0.1; done
restart_quarrow() {  # restart_quarrow <maker's server address>
  if kill -0 "$APP_PID" 2>/dev/null; then
    xdotool windowfocus --sync "$WINDOW"
    xdotool key ctrl+q
  fi
  for _ in $(seq 100); do kill -0 "$APP_PID" 2>/dev/null || break; sleep 0.1; done
  if kill -0 "$APP_PID" 2>/dev/null; then
    echo "quarrow did not quit" >&2
    kill "$APP_PID"
  fi
  wait "$APP_PID" 2>/dev/null || true
  QUARROW_MAKER_SERVER="$1" "$ROOT/$BUILD/quarrow" >>"$WORK/quarrow.log" 2>&1 &
  APP_PID=$!
  WINDOW=$(xdotool search --sync --onlyvisible --name 'untitled' | head -n 1)
  sleep 1
}
restart_quarrow "https://127.0.0.1:$(cat "$HOLE_PORT_FILE")"

# "Checking for updates..." with its Cancel button; Escape cancels and the
# window goes.
help_menu_entry 1
sleep 1
shot_window '^Progress$' update-checking
PROGRESS=$(xdotool search --onlyvisible --name '^Progress$' | tail -n 1)
xdotool windowfocus --sync "$PROGRESS"
xdotool key Escape
window_gone '^Progress$' || echo "Cancel left the progress window open" >&2

# The whole update path, further down, runs against a local maker's server:
# the fixture site's server answers the maker's paths with files.
MAKER_ROOT="$WORK/out/site"
mkdir -p "$MAKER_ROOT/pads" "$MAKER_ROOT/store" "$MAKER_ROOT/files"
printf '3.5' >"$MAKER_ROOT/pads/getversion.php"
printf '%s' "$ORIGIN/files/Quarrow-3.5-setup.exe" >"$MAKER_ROOT/pads/download.php"
printf '<html><body><h2>Quarrow 3.5</h2><ul><li>Faster dumps of large sites</li><li>Style sheets are re-linked</li></ul><p><a href="%s/">More on the web</a></p></body></html>' \
  "$ORIGIN" >"$MAKER_ROOT/store/getnews.php"
head -c 3000000 /dev/urandom >"$MAKER_ROOT/files/Quarrow-3.5-setup.exe"

# File > Exit while a check still waits for the silent server: the program
# ends (restart_quarrow says so when it does not).
help_menu_entry 1
sleep 1
restart_quarrow "$ORIGIN"
kill "$HOLE_PID" 2>/dev/null || true
rm -f "$HOLE_PORT_FILE"

# The offer, what's new, the download to the file the user confirms, the
# note, and the program quitting by itself.
help_menu_entry 1
sleep 1.5
import -window root "$OUT/update-offer.png"
echo "$OUT/update-offer.png"
xdotool key Tab space      # "What's new?", next to Download
sleep 1.5
shot_window "^What's new\\?\$" update-whats-new
xdotool key Return         # Close
sleep 1
xdotool key Return         # Download, the offer's default button
sleep 1.5
import -window root "$OUT/update-save-dialog.png"
echo "$OUT/update-save-dialog.png"
xdotool key Return         # Save under the suggested name
SAVED="$HOME/Desktop/Quarrow-3.5-setup.exe"
[ -d "$HOME/Desktop" ] || SAVED="$HOME/Quarrow-3.5-setup.exe"
sleep 2
import -window root "$OUT/update-downloaded.png"
echo "$OUT/update-downloaded.png"
xdotool key Return         # OK: the program quits
for _ in $(seq 100); do kill -0 "$APP_PID" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$APP_PID" 2>/dev/null; then
  echo "quarrow did not quit after the download" >&2
elif cmp -s "$SAVED" "$MAKER_ROOT/files/Quarrow-3.5-setup.exe"; then
  echo "update downloaded whole: $SAVED"
else
  echo "the downloaded update differs from the server's file" >&2
fi
wait "$APP_PID" 2>/dev/null || true
rm -rf "$MAKER_ROOT/pads" "$MAKER_ROOT/store" "$MAKER_ROOT/files" "$SAVED"
restart_quarrow "$QUARROW_MAKER_SERVER"
