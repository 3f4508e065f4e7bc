#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# `make run`: the saver on this display when there is one; otherwise a short
# run of the real saver rendered to files, so a machine without a display
# still shows what it draws.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-build}
case "$build" in /*) ;; *) build="$root/$build" ;; esac

qorscr=$(find "$build" -maxdepth 3 -type f -name qorscr -perm -u+x | head -n 1)
qorfract="$build/tools/qorfract/qorfract"

# The X11 and Wayland hosts are part of the build only where their
# libraries were found.
have_x11=no
have_wayland=no
if [ -f "$build/compile_commands.json" ]; then
  grep -q 'QOR_HAVE_X11' "$build/compile_commands.json" && have_x11=yes
  grep -q 'QOR_HAVE_WAYLAND' "$build/compile_commands.json" && have_wayland=yes
fi

if [ -n "${WAYLAND_DISPLAY:-}" ] && [ "$have_wayland" = yes ] && [ -n "$qorscr" ]; then
  echo "starting the saver on the Wayland display $WAYLAND_DISPLAY: a key, a click or" \
    "moving the mouse ends it" >&2
  unset QORSCR_HOST
  exec "$qorscr"
fi
if [ -n "${DISPLAY:-}" ] && [ "$have_x11" = yes ] && [ -n "$qorscr" ]; then
  echo "starting the saver on $DISPLAY: a key, a click or moving the mouse ends it" >&2
  unset QORSCR_HOST
  exec "$qorscr"
fi

# No display: the first two pictures, with a timer interval of two seconds
# so the second one comes soon, from a profile of its own (the user's
# CONTROL.INI is neither read nor touched).
demo_dir=$(mktemp -d)
trap 'rm -rf "$demo_dir"' EXIT
cat > "$demo_dir/CONTROL.INI" <<'INI'
[Screen Saver.Qor Fractals]
Timer Interval=2
INI
QORSCR_WINDIR="$demo_dir" "$qorfract" render --time 2600 \
  --gif "$root/qorscr-demo.gif" --png "$root/qorscr-demo.png"
echo "no display: rendered the first two pictures to"
echo "  $root/qorscr-demo.gif  (the animation)"
echo "  $root/qorscr-demo.png  (the last frame)"
