#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The Wine prefix that the Wine tests share: made once (wineboot takes some
# ten seconds), with Wine's windows left to no window manager, as the X11
# driver's "Managed" setting says. Exit code 77 (a skip) where Wine is not
# installed.
set -euo pipefail
prefix=$1

if ! command -v wine >/dev/null || ! command -v wineserver >/dev/null; then
  echo "Wine is not installed (scripts/install-deps.sh test installs it)"
  exit 77
fi
export WINEPREFIX=$prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY

# A prefix made before the 32-bit Wine came (or went) cannot run its
# programs: it is made again for the Wine installed now.
wines=$(ls /usr/lib/wine /usr/lib/i386-linux-gnu/wine /usr/lib/x86_64-linux-gnu/wine 2>/dev/null | tr '\n' ' ')
if [ ! -f "$prefix/.qor-ready" ] || [ "$(cat "$prefix/.qor-ready")" != "$wines" ]; then
  rm -rf "$prefix"
  mkdir -p "$prefix"
  wineboot -i
  wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f
  # The prefix is written out when its wineserver ends.
  wineserver -w
  printf '%s' "$wines" > "$prefix/.qor-ready"
fi
