# The support windows, opened as a person meets them (sourced by
# tools/screenshot.sh): the review form that a start-up shows when a review
# is due, the support window of the dump window's Help button, and the
# ticket form of its "Contact Support" button. The maker's server does not
# answer here, so the rating summary and the article list stay empty.

# The review form comes at start-up: quit, make the next start a due one
# (the 25th), start again.
xdotool key --window "$WINDOW" ctrl+w >/dev/null 2>&1 || true
for _ in $(seq 50); do kill -0 "$APP_PID" 2>/dev/null || break; sleep 0.1; done
kill "$APP_PID" 2>/dev/null || true
wait "$APP_PID" 2>/dev/null || true
setpref LaunchCount 24
setpref Reviewed 0
"$ROOT/$BUILD/quarrow" >>"$WORK/quarrow.log" 2>&1 &
APP_PID=$!

REVIEW=$(xdotool search --sync --onlyvisible --name 'Write a Review' | head -n 1)
sleep 0.5
xdotool mousemove --window "$REVIEW" 193 32 click 1        # the fourth star
xdotool mousemove --window "$REVIEW" 250 69 click 1        # the title
xdotool type --delay 10 "Copies whole sites"
xdotool key Tab
xdotool type --delay 5 "Dumped a 300-page site with six connections; the offline copy works."
xdotool mousemove --window "$REVIEW" 250 287 click 1       # the name
xdotool type --delay 10 "Ann Example"
shot_window 'Write a Review' review
xdotool key --window "$REVIEW" Escape                     # Not yet: the texts are kept as drafts
sleep 0.5

WINDOW=$(xdotool search --sync --onlyvisible --name 'untitled' | head -n 1)
xdotool windowfocus --sync "$WINDOW"
sleep 0.5

# The Help button of the toolbar (clicked again should the first click come
# before the window takes input once more).
HELP=""
for _ in 1 2 3 4 5; do
  xdotool mousemove --window "$WINDOW" 393 50 click 1
  for _ in $(seq 20); do
    HELP=$(xdotool search --onlyvisible --name '^Help$' 2>/dev/null | head -n 1 || true)
    [ -n "$HELP" ] && break
    sleep 0.1
  done
  [ -n "$HELP" ] && break
done
shot_window '^Help$' support

# Return presses "Contact Support".
xdotool windowfocus --sync "$HELP"
xdotool key Return
xdotool search --sync --onlyvisible --name "Contact Support" >/dev/null
sleep 0.5
xdotool type --delay 10 "Ann Example"
xdotool key Tab
xdotool type --delay 10 "ann@example.org"
xdotool key Tab
xdotool type --delay 10 "The dump stops at half the site"
xdotool key Tab
xdotool type --delay 5 "With six connections the queue stops after 150 files."
shot_window 'Contact Support' ticket
# Send: the help desk does not answer here, so an alert says so and offers
# to try again; Cancel leaves the form with what was typed.
xdotool key Tab space                                     # from the message to Send
sleep 2
import -window root "$OUT/ticket-not-sent.png"
echo "$OUT/ticket-not-sent.png"
xdotool key Escape                                        # Cancel: back to the form
sleep 0.5
xdotool key Escape                                        # the form still has the keyboard
sleep 0.3
xdotool windowfocus --sync "$HELP"
xdotool key ctrl+w
sleep 0.3
