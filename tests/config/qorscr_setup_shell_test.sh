#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# qorscr /c from a shell, on the headless host, driven by an input script:
#   points, colour, morphing steps, timer interval and a first password
#   changed through the dialog reach CONTROL.INI with OK, exactly;
#   a bad number shows the message box, and nothing is written.
# Usage: qorscr_setup_shell_test.sh QORSCR QORFRACT
set -u
qorscr=$(realpath "$1")
qorfract=$(realpath "$2")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

run() {  # run SCRIPT_TEXT: the exit code of qorscr /c
  printf '%s\n' "$1" > "$work/s.txt"
  (cd "$work" && QORSCR_HOST=headless QORSCR_SCRIPT="$work/s.txt" QORSCR_WINDIR="$work" \
    "$qorscr" /c 2>"$work/stderr")
}

expect() {  # expect WHAT EXPECTED ACTUAL
  if [ "$2" != "$3" ]; then
    echo "FAIL: $1: expected [$2], got [$3]"
    failures=$((failures + 1))
  fi
}

run 'wait 300
# The number of points has the focus, its text selected: typed over.
type 5000
# Past the random-colour button to the colour list: open it, one down, red.
key Tab
key Tab
key Alt+Down
key Down
key Return
# Past the mutations box to the morphing steps, then the timer interval.
key Tab
key Tab
type 9
key Tab
type 30
# Set Password: none is stored, so the new one twice.
key Alt+s
wait 200
type Fern
key Tab
type Fern
key Return
wait 200
# Back to the points field, where Return is OK.
key Alt+n
key Return'
expect "OK ends the program" 0 $?
expect "nothing on stderr" "" "$(cat "$work/stderr")"
digest=$(printf 'Fern\n' | "$qorfract" digest)
expect "every changed setting in CONTROL.INI" \
  "$(printf '[Screen Saver.Qor Fractals]\nMaxPoints=5000\nDrawing Color=255\nRandom Color=0\nMorph Steps=9\nTimer Interval=30\nRandom Mutations=1\nPWProtected=0\nPassword=%s\n' "$digest")" \
  "$(cat "$work/CONTROL.INI")"

printf '[Screen Saver.Qor Fractals]\r\nMaxPoints=77\r\n' > "$work/CONTROL.INI"
cp "$work/CONTROL.INI" "$work/before.ini"
run "wait 300
type 0
screenshot $work/typed.png
key Return
wait 200
screenshot $work/box.png
key Return
wait 200
key Escape"
expect "Escape after the message ends the program" 0 $?
cmp -s "$work/typed.png" "$work/box.png"
expect "the message box shows" 1 $?
cmp -s "$work/before.ini" "$work/CONTROL.INI"
expect "a bad number writes nothing" 0 $?

exit $((failures > 0))
