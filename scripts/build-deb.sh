#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# `make deb`: builds the Debian package the Debian way (dpkg-buildpackage,
# debhelper with CMake) from a copy of the source tree in DIR, so that its
# files and the packages stay there, then checks it with lintian: errors
# fail the build, warnings are shown.
# Usage: build-deb.sh DIR JOBS
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=$1
jobs=${2:-$(nproc)}
case "$dir" in /*) ;; *) dir="$root/$dir" ;; esac

for tool in dpkg-buildpackage dh lintian; do
  if ! command -v "$tool" >/dev/null; then
    echo "build-deb: $tool is missing (scripts/install-deps.sh installs it)" >&2
    exit 1
  fi
done
version=$(cd "$root" && dpkg-parsechangelog -S Version)
source="$dir/qor-fractals-$version"
rm -rf "$dir"
mkdir -p "$source"
tar -C "$root" --exclude=./.git --exclude=./build --exclude='./build-*' --exclude='./obj-*' \
  --exclude='./debian/.debhelper' --exclude='./debian/qor-fractals' -cf - . | tar -C "$source" -xf -

(cd "$source" && DEB_BUILD_OPTIONS="parallel=$jobs" dpkg-buildpackage -us -uc -b)
debs=("$dir"/qor-fractals_"$version"_*.deb)
echo "== lintian ${debs[*]##*/}"
lintian --fail-on error --display-info "$dir"/*.deb
ls -1 "$dir"/*.deb
