# The preferences window: opened with the dump window's Preferences toolbar
# button, each of its five panels chosen with the window's own toolbar and
# shot, then left with Escape (Cancel), which changes no setting.
xdotool mousemove --window "$WINDOW" 459 50 click 1
PREFS_WINDOW=$(xdotool search --sync --onlyvisible --name '^Preferences$' | tail -n 1)
sleep 0.5
# Centres of the preferences toolbar's items, left to right.
prefs_x=(35 90 150 210 266)
prefs_names=(general files download skip network)
for i in "${!prefs_names[@]}"; do
  xdotool mousemove --window "$PREFS_WINDOW" "${prefs_x[$i]}" 30 click 1
  sleep 0.4
  shot_window '^Preferences$' "prefs-${prefs_names[$i]}"
done
# The modal window holds the keyboard: Escape goes to it.
xdotool key Escape
prefs_open=1
for _ in $(seq 30); do
  xdotool search --onlyvisible --name '^Preferences$' >/dev/null 2>&1 || { prefs_open=0; break; }
  sleep 0.1
done
[ "$prefs_open" -eq 0 ] || echo "the preferences window did not close on Escape" >&2
