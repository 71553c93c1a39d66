#!/usr/bin/env bash
# Runs a command inside a private D-Bus session with an unlocked keyring
# (Secret Service) of its own, in a fresh data folder, and stops both after.
set -euo pipefail
if [ -z "${QUARROW_KEYRING_INNER:-}" ]; then
  export QUARROW_KEYRING_INNER=1
  XDG_DATA_HOME="$(mktemp -d)"
  export XDG_DATA_HOME
  trap 'rm -rf "$XDG_DATA_HOME"' EXIT
  status=0
  dbus-run-session -- "$0" "$@" || status=$?
  exit $status
fi
keyring_pid=""
if command -v gnome-keyring-daemon >/dev/null; then
  eval "$(printf 'quarrow-test\n' | gnome-keyring-daemon --unlock --components=secrets 2>/dev/null | sed 's/^/export /')" || true
  keyring_pid="${GNOME_KEYRING_PID:-}"
fi
status=0
"$@" || status=$?
if [ -n "$keyring_pid" ]; then kill "$keyring_pid" 2>/dev/null || true; fi
exit $status
