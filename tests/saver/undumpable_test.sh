#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The programs that read a password make no core dump and let no other
# process of the user attach: the system then gives their /proc entries to
# root. Run as an ordinary user (nobody) from root, each one is asleep when
# its owner is read: qorscr opening a FIFO for a screenshot, qorfract
# digest reading one, with the page its password will be read into locked
# out of swap. sleep, which does nothing of the kind, is the control.
# Usage: undumpable_test.sh QORSCR QORFRACT [locked|unlocked]
# The third argument is what the build can do with mlock: "unlocked" for a
# sanitized build, whose runtime ignores it.
set -u
qorscr=$1
qorfract=$2
locking=${3:-locked}
if [ "$(id -u)" != 0 ] || ! command -v setpriv > /dev/null; then
  echo "SKIP: needs root and setpriv, to run the programs as another user"
  exit 77
fi
as_nobody=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
for program in "$qorscr" "$qorfract"; do
  if ! "${as_nobody[@]}" test -x "$program"; then
    echo "SKIP: the user nobody cannot run $program (a build tree private to root)"
    exit 77
  fi
done
work=$(mktemp -d)
chmod 755 "$work"
trap 'rm -rf "$work"' EXIT
failures=0

owner_while_waiting() {  # owner_while_waiting PROGRAM COMMAND...: uid of /proc/PID/status, locked or not
  local program
  program=$(readlink -f "$1")
  shift
  rm -f "$work/fifo"
  mkfifo -m 666 "$work/fifo"
  exec 3<> "$work/fifo"  # open both ways: nobody waits to open it
  "$@" <&3 &
  local pid=$! owner=gone
  for _ in $(seq 500); do
    # Started, and asleep: waiting on the FIFO, well past its first line.
    if [ "$(readlink "/proc/$pid/exe" 2>/dev/null)" = "$program" ] &&
       grep -qs '^State:[[:space:]]*S' "/proc/$pid/status"; then
      owner=$(stat -c %u "/proc/$pid/status")
      # And whether any of its pages are locked out of swap.
      if grep -qs '^VmLck:[[:space:]]*0 kB' "/proc/$pid/status"; then owner+=" unlocked"; else owner+=" locked"; fi
      break
    fi
    sleep 0.01
  done
  kill "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  exec 3<&-
  echo "$owner"
}

expect() {  # expect WHAT EXPECTED ACTUAL
  if [ "$2" != "$3" ]; then
    echo "FAIL: $1: expected [$2], got [$3]"
    failures=$((failures + 1))
  fi
}

nobody=$(id -u nobody)
# qorscr waits to open a FIFO nobody reads for its screenshot, the others
# to read one.
mkfifo -m 666 "$work/shot"
printf 'wait 10\nscreenshot %s\n' "$work/shot" > "$work/script"
expect "the control, sleep, is the user's" "$nobody unlocked" \
  "$(owner_while_waiting "$(command -v sleep)" "${as_nobody[@]}" sleep 5)"
result=$(owner_while_waiting "$qorscr" env QORSCR_HOST=headless QORSCR_SCRIPT="$work/script" \
           QORSCR_WINDIR="$work" "${as_nobody[@]}" "$qorscr")
expect "qorscr is root's" 0 "${result%% *}"
expect "qorfract digest is root's, its buffer $locking" "0 $locking" \
  "$(owner_while_waiting "$qorfract" "${as_nobody[@]}" "$qorfract" digest)"

[ "$failures" = 0 ] || exit 1
echo "all passed"
