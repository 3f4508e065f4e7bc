#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The Windows build's qorscr.scr is the same bytes when built again: a
# second build tree, elsewhere, of the same sources with the same tools and
# $SOURCE_DATE_EPOCH, makes the same file. Its header carries that time and
# names Windows 6.0; the manifest and the version's copyright are in it.
#   reproducible_build_test.sh WINDOWS_BUILD_DIR SOURCE_DIR
# Exit code 77 (a skip) without the Windows build.
set -euo pipefail
build=${QOR_WINDOWS_BUILD:-$1}
source=$2
scr=$build/qorscr.scr
if [ ! -f "$scr" ] || [ ! -f "$build/CMakeCache.txt" ]; then
  echo "no Windows build in $build (make windows makes it)"
  exit 77
fi
cache() { sed -n "s/^$1:[A-Z]*=//p" "$build/CMakeCache.txt"; }
toolchain=$(cache CMAKE_TOOLCHAIN_FILE)
[ "${toolchain#/}" != "$toolchain" ] || toolchain=$source/$toolchain
prefix=$(sed -n 's/^set(QOR_MINGW_PREFIX \(.*\))$/\1/p' "$toolchain")
header=$("$prefix-objdump" -p "$scr")

stamp=$(printf '%s\n' "$header" | sed -n 's/^Time\/Date\s*//p')
epoch=$(date -u -d "$stamp" +%s)
if [ -n "${SOURCE_DATE_EPOCH:-}" ] && [ "$epoch" != "$SOURCE_DATE_EPOCH" ]; then
  echo "the time stamp is $stamp, not \$SOURCE_DATE_EPOCH ($SOURCE_DATE_EPOCH)"
  exit 1
fi
for field in MajorOSystemVersion:6 MinorOSystemVersion:0 MajorSubsystemVersion:6 \
             MinorSubsystemVersion:0; do
  value=$(printf '%s\n' "$header" | sed -n "s/^${field%:*}\s*//p")
  if [ "$value" != "${field#*:}" ]; then
    echo "${field%:*} is $value, not ${field#*:}"
    exit 1
  fi
done
grep -q 'PerMonitorV2' "$scr" || { echo "no manifest with per-monitor scaling"; exit 1; }
copyright=$(printf 'LegalCopyright' | iconv -t UTF-16LE | od -An -tx1 | tr -d ' \n')
od -An -tx1 -v "$scr" | tr -d ' \n' | grep -q "$copyright" ||
  { echo "no LegalCopyright in the version"; exit 1; }

again=$(mktemp -d)
trap 'rm -rf "$again"' EXIT
SOURCE_DATE_EPOCH=$epoch cmake -S "$source" -B "$again" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DQOR_HOST_QORRC="$(cache QOR_HOST_QORRC)" \
  -DQOR_HOST_QORFONTS="$(cache QOR_HOST_QORFONTS)" \
  -DQOR_HOST_MAKE_WINDOWS_ICON="$(cache QOR_HOST_MAKE_WINDOWS_ICON)" >/dev/null
SOURCE_DATE_EPOCH=$epoch cmake --build "$again" --target qorscr >/dev/null
if ! cmp "$scr" "$again/qorscr.scr"; then
  echo "a second build of the same sources made other bytes"
  exit 1
fi
echo "the same $(stat -c %s "$scr") bytes, stamped $stamp"
