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
)
# Extra groups, asked for by name: ./tools/install-deps.sh e2e screens clang
# (clang: the sanitizer build that the tests and the fuzz targets share, with
# llvm-symbolizer for its stack traces and lld to link; fuzz is the same
# group's old name).
for group in "$@"; do
  case "$group" in
    e2e) PACKAGES+=(nginx-light wget wget2 python3 time) ;;
    screens) PACKAGES+=(xvfb xauth imagemagick) ;;
    clang | fuzz) PACKAGES+=(clang-14 libclang-rt-14-dev llvm-14 lld-14) ;;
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
"${SUDO[@]}" apt-get update -qq
"${SUDO[@]}" apt-get install -y -qq "${missing[@]}"
