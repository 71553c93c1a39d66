# The dump window at its smallest width: long status texts end with an
# ellipsis before the progress bar and before the file count, and the
# Downloads button names the folder in a message box when no file manager
# can be started (as under Xvfb without a desktop). Sourced by
# tools/screenshot.sh ($WINDOW is the dump window).

# Pages in a folder with a long name, so that the connection status runs
# past the progress bar.
LONG_FOLDER="a-folder-whose-long-name-fills-the-connection-status-line-of-the-window"
mkdir -p "$WORK/out/site/$LONG_FOLDER"
for i in $(seq 400); do
  printf '<html><body><p>Page %s</p></body></html>\n' "$i" >"$WORK/out/site/$LONG_FOLDER/p$i.html"
done

xdotool windowsize "$WINDOW" 540 437
sleep 1
xdotool windowfocus --sync "$WINDOW"
xdotool key --window "$WINDOW" ctrl+a
xdotool type --delay 5 "$ORIGIN/$LONG_FOLDER/p[1-400].html"
xdotool key Return
# The connection status changes many times a second: a few pictures catch
# the longer texts.
for i in 1 2 3 4 5; do
  sleep 0.25
  shot "window-narrow-running-$i"
done

# The end of the dump: its status line ends before the count.
for _ in $(seq 60); do
  [ "$(find "$DOWNLOADS" -path "*$LONG_FOLDER*" -type f | wc -l)" -ge 400 ] && break
  sleep 0.5
done
sleep 2
shot window-narrow-finished

# Downloads: no file manager here, so a caution box names the folder.
xdotool mousemove --window "$WINDOW" 333 50 click 1
sleep 1
import -window root "$OUT/window-no-file-manager.png"
echo "$OUT/window-no-file-manager.png"
xdotool key Return
sleep 0.5
xdotool windowsize "$WINDOW" 760 560
sleep 0.5
