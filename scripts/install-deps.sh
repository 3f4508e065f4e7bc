#!/usr/bin/env bash
# Installs the Debian packages that building, testing and running need,
# but only those that are missing, so a second `make` costs nothing.
# Works as root and for a user with sudo.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  libx11-dev libxext-dev
  libfreetype-dev libfontconfig-dev fonts-dejavu-core
  libpng-dev libgif-dev
  clang libclang-rt-14-dev
  xvfb xdotool x11-apps x11-utils xauth
  libxfixes-dev libxrandr-dev
)
# Only the tests and CI need these: the page linters and validators, the
# real screen-saver daemon, weston with XWayland, and the package tools of
# `make deb`.
test_packages=(
  man-db mandoc desktop-file-utils appstream
  xscreensaver weston xwayland
  debhelper lintian
)
packages+=("${test_packages[@]}")

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "installing: ${missing[*]}" >&2
if [ "$(id -u)" -eq 0 ]; then
  sudo=()
elif command -v sudo >/dev/null; then
  sudo=(sudo)
else
  echo "install-deps: these packages are missing and there is no sudo: ${missing[*]}" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
