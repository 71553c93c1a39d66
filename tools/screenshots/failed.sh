# Failed dumps in the dump window: a start page the server does not have
# (404) and an address on a port where nothing listens. Each is typed into
# the address box over the last address, started with Return and shot once
# the window is idle again.
failed_dump() {  # failed_dump address file-name
  xdotool windowfocus --sync "$WINDOW"
  xdotool key --window "$WINDOW" ctrl+a
  xdotool type --delay 15 "$1"
  xdotool key Return
  sleep 3
  shot "$2"
}
failed_dump "$ORIGIN/no-such-page.html" window-failed-404
REFUSED_PORT=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1]); s.close()')
failed_dump "https://127.0.0.1:$REFUSED_PORT/" window-failed-refused
