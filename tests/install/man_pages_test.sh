#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The manual pages: `mandoc -T lint` finds nothing to warn of, and every
# option, command and environment variable that the programs accept is in
# their page. What they accept is read from the sources themselves (the
# option names they compare arguments with, the variables they read), so a
# new option without its manual fails here.
# `qorscr --help` names every environment variable too.
# Usage: man_pages_test.sh SOURCE_DIR GENERATED_MAN_DIR QORSCR
set -u
source=$1
man=$2
qorscr=$3
if ! command -v mandoc >/dev/null; then
  echo "mandoc is missing: the pages are not checked"
  exit 77
fi
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

for page in qorscr.6 qorfract.1; do
  lint=$(mandoc -T lint -W warning "$man/$page" 2>&1)
  [ -z "$lint" ] || fail "mandoc -T lint $page: $lint"
done

# The page as a reader sees it, without the overstrike of bold and italics.
rendered() { mandoc -T ascii -O width=1000 "$man/$1" | sed 's/.\x08//g'; }

# C++ sources below `source` that the Linux programs are built from: no
# tests, no build tools, no Windows host or Windows forms (NAME_win32.cpp).
sources() {  # sources [PATH...]: the files under those paths, or the saver's
  if [ $# -gt 0 ]; then
    find "$@" -name '*.cpp' -o -name '*.h'
  else
    find "$source" \( -path "$source/tests" -o -path "$source/bench" -o -path "$source/fuzz" \
      -o -path "$source/build*" -o -path "$source/obj-*" -o -path "$source/debian" \
      -o -path "$source/tools" -o -path "$source/resources" -o -path "$source/.git" \
      -o -path "$source/platform/host/win32" \) -prune \
      -o \( -name '*.cpp' -o -name '*.h' \) ! -name '*_win32.cpp' -print
  fi
}
# Option names the code compares with: "-x", "--name", "--name=", "/c".
options() { xargs grep -hoE '"(--?[a-z][a-z0-9-]*=?|/[a-z])"' | tr -d '"' | sort -u; }
# Environment variables the code reads.
variables() {
  xargs grep -hoE '(getenv|Environment)\("[A-Z_]+"\)' | grep -oE '[A-Z_]{2,}' | sort -u
}
expect_in_page() {  # expect_in_page PAGE WHAT NAME...
  local page=$1 what=$2 text
  shift 2
  text=$(rendered "$page")
  [ -n "$text" ] || fail "$page renders to nothing"
  for name in "$@"; do
    # The whole name: --seed is not found in --seeds, nor QORSCR_HEAP in QORSCR_HEAPS.
    local end='([^a-zA-Z0-9_-]|$)'
    [ "${name%=}" = "$name" ] || end=''  # "--name=" stands before its value
    grep -qE -- "(^|[^a-zA-Z0-9_-])$name$end" <<<"$text" ||
      fail "$page does not name the $what $name"
  done
}

saver_options=$(sources | options)
saver_variables=$(sources | variables)
[ -n "$saver_options" ] && [ -n "$saver_variables" ] || fail "no options found in the sources"
expect_in_page qorscr.6 option $saver_options
expect_in_page qorscr.6 "environment variable" $saver_variables
help_text=$(env -u DISPLAY "$qorscr" --help)
for name in $saver_variables; do
  grep -qE "(^|[^A-Z_])$name([^A-Z_]|\$)" <<<"$help_text" ||
    fail "qorscr --help does not name the environment variable $name"
done

tools=$(find "$source/tools/qorfract" -type d)
tool_options=$(sources $tools | options)
# The tool reads CONTROL.INI as the saver does: the profile's variables.
tool_variables=$( (sources $tools; grep -rlE 'Environment\("' "$source/platform/kernel") | variables)
# The name of each command: the first literal after its registration.
commands=$(sources $tools | grep '\.cpp$' | xargs grep -h -A1 'CommandRegistration k' |
           grep -oE '"[a-z]+"' | tr -d '"' | sort -u)
[ -n "$tool_options" ] && [ -n "$commands" ] || fail "no commands found in the sources"
expect_in_page qorfract.1 option $tool_options
expect_in_page qorfract.1 "environment variable" $tool_variables
for command in $commands; do
  expect_in_page qorfract.1 command "qorfract $command"
done

exit $((failures > 0))
