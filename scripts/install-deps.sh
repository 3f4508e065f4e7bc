#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs the Debian packages that are missing, and nothing when none is.
#   scripts/install-deps.sh run      what building and running the programs needs
#   scripts/install-deps.sh package  that, and the tools of `make deb`
#   scripts/install-deps.sh windows  that, and the cross compiler for qorscr.scr
#   scripts/install-deps.sh test     all that, and what the tests, benchmarks,
#                                    the fuzz target and the Wine tests of the
#                                    .scr need (the default)
# Packages are named as Debian names its default toolchain (clang, not a
# numbered clang), so the list holds from one release to the next.
# Works as root and for a user with sudo.
set -euo pipefail

kind=${1:-test}

run_packages=(
  build-essential cmake ninja-build pkg-config
  libx11-dev libxext-dev
  libfreetype-dev libfontconfig-dev fonts-dejavu-core
  libpng-dev libgif-dev
  libxrandr-dev libxinerama-dev
  libwayland-dev wayland-protocols libxkbcommon-dev
)
windows_packages=(
  g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
  g++-mingw-w64-i686-posix binutils-mingw-w64-i686
)
test_packages=(
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-dev
  xvfb xdotool x11-apps x11-utils xauth
  libxfixes-dev
  # the 32-bit .scr runs in the 32-bit Wine (i386, added below)
  wine wine64 wine32:i386
  # the manual pages' and desktop files' checkers, the real screen-saver
  # daemon, and weston with XWayland
  man-db mandoc desktop-file-utils appstream
  xscreensaver weston xwayland
  # ifs, the peer bench/peer_bench.cpp measures the saver against
  xscreensaver-data-extra
  # two monitors under Xephyr; the Wayland compositors, screenshot, typing
  # and idle tools; a real locker; the XML checker of the daemon's entry
  xserver-xephyr sway grim wtype swayidle xsecurelock libxml2-utils
)
package_packages=(
  dpkg-dev debhelper lintian
)

case "$kind" in
  run) packages=("${run_packages[@]}") ;;
  package) packages=("${run_packages[@]}" "${package_packages[@]}") ;;
  windows) packages=("${run_packages[@]}" "${windows_packages[@]}") ;;
  test) packages=("${run_packages[@]}" "${package_packages[@]}" "${windows_packages[@]}" "${test_packages[@]}") ;;
  *)
    echo "install-deps: say \"run\", \"package\", \"windows\" or \"test\", not \"$kind\"" >&2
    exit 2
    ;;
esac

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
# Packages of the 32-bit architecture need it added to dpkg first.
if printf '%s\n' "${missing[@]}" | grep -q ':i386$' &&
  ! dpkg --print-foreign-architectures | grep -qx i386; then
  "${sudo[@]}" dpkg --add-architecture i386
fi
# Several builds may install at once: apt waits for the others' lock.
lock=(-o DPkg::Lock::Timeout=600)
"${sudo[@]}" apt-get "${lock[@]}" update -qq
"${sudo[@]}" apt-get "${lock[@]}" install -y -qq --no-install-recommends "${missing[@]}"
