#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# qorfract digest from a shell: the password on a pipe, the key of the build
# as the default, an empty line for no input, refusals with exit code 2 and
# output that cannot be written with exit code 1.
# Usage: qorfract_digest_shell_test.sh QORFRACT BUILD_KEY
set -u
qorfract=$1
key=$2
failures=0

expect() {  # expect WHAT EXPECTED ACTUAL
  if [ "$2" != "$3" ]; then
    echo "FAIL: $1: expected [$2], got [$3]"
    failures=$((failures + 1))
  fi
}

expect "a piped password" 'sbxA@r' "$(printf 'secret\n' | "$qorfract" digest --key 0x10)"
expect "the build's key is the default" \
  "$(printf 'secret\n' | "$qorfract" digest --key "$key")" "$(printf 'secret\n' | "$qorfract" digest)"
expect "no input, an empty line" "$(printf '\n.')" "$("$qorfract" digest --key 0x10 < /dev/null; printf .)"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf '%064d\n' 0 | "$qorfract" digest > "$work/out" 2> "$work/err"
expect "64 bytes are refused" 2 "${PIPESTATUS[1]}"
expect "with one line" "qorfract digest: the password is longer than 63 bytes" "$(cat "$work/err")"
expect "and no output" 0 "$(wc -c < "$work/out")"

printf 'secret\n' | "$qorfract" digest > /dev/full 2>/dev/null
expect "output that cannot be written" 1 "${PIPESTATUS[1]}"

[ "$failures" -eq 0 ]
