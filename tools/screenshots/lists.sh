# The URL lists window and the site authentication dialog, used as a person
# would: Lists in the dump window's toolbar, New and typing in the lists
# window, the list-name menu, the delete question, Ctrl+W; then the
# Account button, typing the user ID and password, Return.
# Sourced by tools/screenshot.sh ($WINDOW is the dump window).

click_at() {  # click_at window x y
  xdotool mousemove --window "$1" "$2" "$3" click 1
  sleep 0.5
}
shot_screen() {  # pop-up menus and drop-down lists are windows of their own
  import -window root "$OUT/$1.png"
  echo "$OUT/$1.png"
}

click_at "$WINDOW" 185 50                      # Lists
LISTS=$(xdotool search --sync --onlyvisible --name '^Lists$' | tail -n 1)
sleep 0.5
shot_window '^Lists$' lists-empty

# Three addresses, each typed into the row New adds.
for address in "https://example.org/" "https://example.net/news/" "https://example.com/blog/"; do
  click_at "$LISTS" 25 30                       # New
  xdotool type --delay 10 "$address"
  xdotool key Return
  sleep 0.3
done
# The second row goes to a list of its own: the arrows, "Edit...", a name.
click_at "$LISTS" 364 115
shot_screen lists-name-menu
xdotool key Up Return
sleep 0.3
xdotool type --delay 10 "News"
xdotool key Return
sleep 0.3
# The third row joins it through the menu.
click_at "$LISTS" 364 135
xdotool key Down Down Return
sleep 0.3
click_at "$LISTS" 100 95                      # select the first row
shot_window '^Lists$' lists-rows

click_at "$LISTS" 117 30                      # Delete
shot_window '^Warning$' lists-delete-question
xdotool key Escape
sleep 0.3

xdotool windowfocus --sync "$LISTS"
xdotool key ctrl+w                            # closing saves the lists
sleep 0.8
xdotool windowfocus --sync "$WINDOW"
click_at "$WINDOW" 613 130                     # the address box's list
shot_screen lists-address-box
xdotool key Escape
sleep 0.3

click_at "$WINDOW" 240 50                      # Account
timeout 10 xdotool search --sync --onlyvisible --name '^Authentication$' >/dev/null
sleep 0.4
xdotool type --delay 10 "ann"
xdotool key Tab
xdotool type --delay 10 "secret"
shot_window '^Authentication$' auth-dialog
xdotool key Return
sleep 0.5
shot window-authentication
