# Faults a new user meets (sourced by tools/screenshot.sh, see README here):
# the user guide when nothing opens it, What's New without the maker's
# server, a dump into a folder that cannot be written (found at the start)
# and onto a disk that fills up (the dump stops), and a damaged preferences
# file at the next start. The folder faults need two small tmpfs mounts, so
# they are shot as root only. Each alert is shot with the whole screen.

restart_quarrow() {  # quits, lets the caller change the settings file, starts again
  xdotool key --window "$WINDOW" ctrl+w >/dev/null 2>&1 || true
  for _ in $(seq 50); do kill -0 "$APP_PID" 2>/dev/null || break; sleep 0.1; done
  kill "$APP_PID" 2>/dev/null || true
  wait "$APP_PID" 2>/dev/null || true
  "$@"
  "$ROOT/$BUILD/quarrow" >>"$WORK/quarrow.log" 2>&1 &
  APP_PID=$!
}
shot_screen() {  # shot_screen file-name
  sleep 1
  import -window root "$OUT/$1.png"
  echo "$OUT/$1.png"
}
dump_site() {  # types the site's address over the one in the box and starts
  WINDOW=$(xdotool search --sync --onlyvisible --name 'untitled' | head -n 1)
  sleep 1
  xdotool windowfocus --sync "$WINDOW"
  xdotool key --window "$WINDOW" ctrl+a
  xdotool type --delay 15 "$ORIGIN/"
  xdotool key Return
}
alert_shown() {  # waits (at most 10 s) for an alert titled "Warning" or "Error"
  for _ in $(seq 100); do
    xdotool search --onlyvisible --name '^(Warning|Error)$' >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  echo "no alert came" >&2
  return 1
}

# Help > Quarrow Help, the first entry of the Help menu: this desktop has no
# program for RTF documents.
help_menu_entry 6
alert_shown || true
shot_screen help-guide-not-opened
xdotool key Return

# Help > What's new?, the second entry.
help_menu_entry 5
sleep 2
shot_window "^What's new" whats-new-offline
xdotool key Return  # Close is the default button
sleep 0.5

if [ "$(id -u)" -eq 0 ]; then
  mkdir -p "$WORK/readonly" "$WORK/full"
  mount -t tmpfs -o ro,size=64k tmpfs "$WORK/readonly"
  mount -t tmpfs -o size=320k tmpfs "$WORK/full"

  restart_quarrow setpref Download_Path "$WORK/readonly/sites"
  dump_site
  alert_shown || true
  shot_screen dump-folder-read-only
  xdotool key Return

  restart_quarrow setpref Download_Path "$WORK/full"
  dump_site
  alert_shown || true
  shot_screen dump-disk-full
  xdotool key Return
  umount -l "$WORK/readonly" "$WORK/full"
fi

# A settings file cut off in its file types: said once at the next start.
cut_settings() { head -c 3000 "$PREFS" >"$PREFS.cut" && mv "$PREFS.cut" "$PREFS"; }
restart_quarrow cut_settings
alert_shown || true
shot_screen preferences-damaged
xdotool key Return
sleep 0.5
restart_quarrow setpref Download_Path "$DOWNLOADS"
WINDOW=$(xdotool search --sync --onlyvisible --name 'untitled' | head -n 1)
sleep 1
