#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing Quarrow need,
# when any is missing. Runs apt-get as root, or through sudo.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build ccache pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev
  qtkeychain-qt6-dev libsecret-1-0
  libgtest-dev libgmock-dev
  dbus dbus-x11 gnome-keyring
  openssl zlib1g-dev
  libcurl4-openssl-dev libssl-dev libbrotli-dev
)
# Extra groups, asked for by name: ./tools/install-deps.sh e2e bench screens clang browser
# (clang: the sanitizer build that the tests and the fuzz targets share, with
# llvm-symbolizer for its stack traces and lld to link, and clang-tidy for
# tools/tidy.sh; fuzz is the same group's old name; browser:
# tools/offline-check.py).
for group in "$@"; do
  case "$group" in
    e2e) PACKAGES+=(nginx-light wget wget2 python3 time) ;;
    bench) PACKAGES+=(nginx-light wget wget2 python3 time iproute2 python3.11-doc sqlite3-doc heaptrack) ;;
    screens) PACKAGES+=(xvfb xauth imagemagick) ;;
    clang | fuzz) PACKAGES+=(clang-14 libclang-rt-14-dev llvm-14 lld-14 clang-tidy-14) ;;
    browser) PACKAGES+=(chromium python3) ;;  # tools/offline-check.py
  esac
done

# One dpkg-query for the whole list (the scripts call this often); a package
# it does not list as installed is missing.
installed=$(dpkg-query -W -f='${Package} ${Status}\n' "${PACKAGES[@]}" 2>/dev/null | sed -n 's/ install ok installed$//p' || true)
missing=()
for package in "${PACKAGES[@]}"; do
  grep -qxF "${package%%:*}" <<<"$installed" || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  SUDO=()
elif command -v sudo >/dev/null; then
  SUDO=(sudo)
else
  echo "Missing packages (${missing[*]}) and no way to install them: run as root or install sudo." >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive

# Another package job (unattended upgrades, a software centre) may hold the
# package lock: wait for it, up to QUARROW_APT_LOCK_WAIT seconds (10 minutes
# unless set), rather than fail at once.
LOCK_WAIT="${QUARROW_APT_LOCK_WAIT:-600}"
apt_get() {
  local deadline=$((SECONDS + LOCK_WAIT)) errors said=""
  errors="$(mktemp)"
  while true; do
    if "${SUDO[@]}" apt-get -o DPkg::Lock::Timeout=10 "$@" 2>"$errors"; then
      cat "$errors" >&2
      rm -f "$errors"
      return 0
    fi
    if grep -qE 'Could not get lock|Unable to acquire|Unable to lock' "$errors" && [ "$SECONDS" -lt "$deadline" ]; then
      [ -n "$said" ] || echo "Another package job holds the package lock: waiting for it (at most ${LOCK_WAIT} s)..." >&2
      said=1
      sleep 5
      continue
    fi
    cat "$errors" >&2
    rm -f "$errors"
    return 1
  done
}
apt_get update -qq
apt_get install -y -qq "${missing[@]}"
