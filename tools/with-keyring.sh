#!/usr/bin/env bash
# Runs a command inside a private D-Bus session with a Secret Service of its
# own: gnome-keyring-daemon with a fresh, unlocked keyring in a temporary
# data folder. The user's own session bus and keyrings are never touched.
# Everything started here is stopped when the command ends. Inside, the
# variable QUARROW_SECRET_SERVICE=1 says that the Secret Service is up.
#   tools/with-keyring.sh ctest --test-dir build/test
set -euo pipefail

if [ -z "${QUARROW_KEYRING_INNER:-}" ]; then
  for tool in dbus-run-session gnome-keyring-daemon dbus-send; do
    if ! command -v "$tool" >/dev/null; then
      echo "with-keyring: $tool is missing (install dbus, dbus-bin and gnome-keyring)" >&2
      exit 1
    fi
  done
  scratch="$(mktemp -d)"
  trap 'rm -rf "$scratch"' EXIT
  mkdir -m 700 "$scratch/data" "$scratch/runtime"
  status=0
  QUARROW_KEYRING_INNER=1 XDG_DATA_HOME="$scratch/data" XDG_RUNTIME_DIR="$scratch/runtime" \
    dbus-run-session -- "$0" "$@" || status=$?
  exit $status
fi

# Inside the private session bus.
bus_call() {
  dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus "$@" 2>/dev/null
}

# A non-empty password on standard input creates and unlocks the "login"
# keyring, which then serves as the default collection.
printf 'quarrow-test-keyring\n' | gnome-keyring-daemon --unlock --components=secrets >/dev/null || true

# Wait until the daemon owns the Secret Service name (at most 10 seconds).
for _ in $(seq 1 100); do
  if bus_call org.freedesktop.DBus.NameHasOwner string:org.freedesktop.secrets | grep -q 'boolean true'; then
    break
  fi
  sleep 0.1
done
keyring_pid="$(bus_call org.freedesktop.DBus.GetConnectionUnixProcessID string:org.freedesktop.secrets |
  awk '/uint32/ {print $2}' || true)"

# Tests that need the real store look for QUARROW_SECRET_SERVICE. Without
# one the command still runs (those tests skip), loudly.
if [ -n "$keyring_pid" ]; then
  export QUARROW_SECRET_SERVICE=1
else
  echo "with-keyring: WARNING: the Secret Service did not start; tests of the real credential store are skipped" >&2
fi

status=0
"$@" || status=$?
if [ -n "$keyring_pid" ]; then kill "$keyring_pid" 2>/dev/null || true; fi
exit $status
