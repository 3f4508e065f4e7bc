#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# qorscr from a shell, on the headless host:
#   the second real mouse move wakes the saver (exit 0),
#   a single move does not, and the script running out ends the run (exit 3),
#   a screenshot at 100 ms is all black at the screen's size,
#   without a display or a script it says so in one line and exits 1,
#   a script line that does not parse stops the run with exit code 2,
#   a CONTROL.INI too large to be a profile is said once on stderr,
#   the setup dialog's colour list dropped open past the right edge of a
#   narrow screen shows in a screenshot of that screen,
#   a QORSCR_SCALE that names no scale is one line on stderr,
#   a colour given on the command line is drawn in place of the stored one,
#   and a setting option out of the dialog's range is its message and exit 2,
#   --help and --version answer without any display and exit 0.
# Usage: qorscr_shell_test.sh QORSCR PNG_CHECK
set -u
qorscr=$1
png_check=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# Points drawn in black on the black background: whichever saver window
# runs, the screen stays black, and a screenshot shows the background alone.
printf '[Screen Saver.Qor Fractals]\r\nDrawing Color=0\r\nRandom Color=0\r\n' > "$work/CONTROL.INI"

run() {  # run SCRIPT_TEXT [SCREEN [ARGUMENT...]]: the exit code of qorscr
  printf '%s\n' "$1" > "$work/s.txt"
  QORSCR_HOST=headless QORSCR_SCRIPT="$work/s.txt" QORSCR_SCREEN="${2:-640x480}" \
    QORSCR_WINDIR="$work" "$qorscr" "${@:3}" 2>"$work/stderr"
}

expect() {  # expect WHAT EXPECTED ACTUAL
  if [ "$2" != "$3" ]; then
    echo "FAIL: $1: expected [$2], got [$3]"
    failures=$((failures + 1))
  fi
}

run $'wait 500\nmove 10 10\nmove 11 11'
expect "two moves wake the saver" 0 $?

run 'move 10 10'
expect "one move leaves the saver running" 3 $?
expect "one line on stderr when the script ends" 1 "$(wc -l < "$work/stderr")"

for screen in 640x480 800x600; do
  run $'wait 100\nscreenshot '"$work/shot.png"$'\nkey A' "$screen"
  expect "screenshot run on $screen ends by the key" 0 $?
  expect "screenshot at 100 ms on $screen" "$screen black" "$("$png_check" "$work/shot.png")"
done

env -u DISPLAY -u QORSCR_SCRIPT QORSCR_HOST=headless "$qorscr" 2>"$work/stderr"
expect "no display, no script" 1 $?
expect "one line saying so" 1 "$(wc -l < "$work/stderr")"

run $'wait 10\nwiggle 3'
expect "a line that does not parse" 2 $?
expect "its line number on stderr" 1 "$(grep -c 'line 2' "$work/stderr")"

cp "$work/CONTROL.INI" "$work/small.ini"
truncate -s $(((64 << 20) + 1)) "$work/CONTROL.INI"
run $'wait 100\nkey A'
expect "the saver runs on the defaults" 0 $?
expect "an oversized CONTROL.INI is said once" \
  "qorscr: $work/CONTROL.INI is larger than 64 MB: its settings are ignored" "$(cat "$work/stderr")"
mv "$work/small.ini" "$work/CONTROL.INI"

# The list opens beside its box, wholly off a screen 100 pixels wide.
run $'key Tab\nkey 0x27\nkey F4\nscreenshot '"$work/narrow.png" 100x300 /c
expect "the setup dialog on a narrow screen runs until the script ends" 3 $?
expect "its screenshot" "100x300 not-black" "$("$png_check" "$work/narrow.png")"

# A QORSCR_SCALE that names no scale is said once; the run goes on.
for scale in 0 9 abc 1.5; do
  QORSCR_SCALE=$scale run $'wait 10\nkey A'
  expect "QORSCR_SCALE=$scale runs" 0 $?
  expect "QORSCR_SCALE=$scale is said" "qorscr: QORSCR_SCALE takes a whole number from 1 to 8, \
not \"$scale\"; the screen's density decides the scale" "$(cat "$work/stderr")"
done

# The stored colour is black; the option's red shows.
for color in "-color red" --color=red "-color #FF0000" "-color 7"; do
  run $'wait 300\nscreenshot '"$work/red.png"$'\nkey A' 640x480 -points 50 $color
  expect "-points 50 $color ends by the key" 0 $?
  expect "-points 50 $color draws" "640x480 not-black" "$("$png_check" "$work/red.png")"
done
set -f
while IFS='|' read -r words message; do
  env -u DISPLAY "$qorscr" $words 2>"$work/stderr"
  expect "qorscr $words" 2 $?
  expect "qorscr $words says" "qorscr: $message" "$(cat "$work/stderr")"
done <<'EOF'
-points 0|-points 0: Number must be in the range 1-16383!
--points=16384|-points 16384: Number must be in the range 1-16383!
-root -steps 251|-steps 251: Number must be in the range 1-250!
-interval=601|-interval 601: Number must be in the range 1-600!
-interval 10s|-interval 10s: Please input numbers only!
-c --color=mauve|-color mauve: not a colour (a name such as red or dark-blue, 0 to 15, 0x00BBGGRR or #RRGGBB)
-points|-points needs a value
--mutations=0|-mutations takes no value
EOF
set +f

for ask in --help -h --version; do
  answer=$(env -u DISPLAY -u QORSCR_SCRIPT -u QORSCR_HOST "$qorscr" "$ask" 2>"$work/stderr")
  expect "$ask without a display" 0 $?
  expect "$ask says nothing on stderr" "" "$(cat "$work/stderr")"
  case "$ask" in
    --version) expect "$ask" "qorscr (Qor Fractals)" "${answer% *}" ;;
    *) expect "$ask" "Usage: qorscr [/s | -root | -window-id ID] [SETTING OPTION...]" \
         "${answer%%$'\n'*}" ;;
  esac
done

exit $((failures > 0))
