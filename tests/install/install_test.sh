#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# `make install` into a temporary DESTDIR, as a user or the package does it,
# then the installed programs run from there:
#   every file in its place (the help engine and its file where WinHelp
#   looks for them), the module link pointing at the program,
#   the programs stripped, --version from each, a short headless run,
#   man -l of the installed pages without a warning,
#   the desktop entries, the daemon's entry and the metainfo file validated,
#   one version everywhere: CMake, debian/changelog and the metainfo file.
# Usage: install_test.sh BUILD_DIR SOURCE_DIR VERSION APP_ID
set -u
build=$1
source=$2
version=$3
app=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}
expect() {  # expect WHAT EXPECTED ACTUAL
  [ "$2" = "$3" ] || fail "$1: expected [$2], got [$3]"
}

root="$work/root"
prefix=/usr
if ! DESTDIR="$root" cmake --install "$build" --prefix "$prefix" --strip >"$work/install.log" 2>&1; then
  cat "$work/install.log"
  fail "cmake --install"
  exit 1
fi
usr="$root$prefix"

for file in bin/qorscr bin/qorfract libexec/qorscr/qorhelp share/qorscr/QORSCR.HLP \
    share/xscreensaver/config/qorscr.xml \
    share/man/man6/qorscr.6 share/man/man1/qorfract.1 \
    share/applications/$app.desktop share/applications/screensavers/qorscr.desktop \
    share/metainfo/$app.metainfo.xml \
    share/icons/hicolor/16x16/apps/$app.png share/icons/hicolor/32x32/apps/$app.png \
    share/icons/hicolor/48x48/apps/$app.png share/icons/hicolor/256x256/apps/$app.png; do
  [ -f "$usr/$file" ] || fail "$file is not installed"
done
for program in bin/qorscr bin/qorfract libexec/qorscr/qorhelp; do
  [ -x "$usr/$program" ] || fail "$program is not executable"
  if readelf -S "$usr/$program" | grep -q '\.debug_info'; then
    fail "$program keeps its debug information"
  fi
done
cmp -s "$source/resources/QORSCR.HLP" "$usr/share/qorscr/QORSCR.HLP" ||
  fail "share/qorscr/QORSCR.HLP is not the help file"
for modules in xscreensaver xsecurelock; do
  expect "the $modules module is a link to the program" ../../bin/qorscr \
    "$(readlink "$usr/libexec/$modules/qorscr")"
  expect "the $modules link leads to it" "$(readlink -f "$usr/bin/qorscr")" \
    "$(readlink -f "$usr/libexec/$modules/qorscr")"
done

expect "qorscr --version" "qorscr (Qor Fractals) $version" "$("$usr/bin/qorscr" --version)"
expect "the module's --version" "qorscr (Qor Fractals) $version" \
  "$("$usr/libexec/xscreensaver/qorscr" --version)"
expect "qorfract --version" "qorfract (Qor Fractals) $version" "$("$usr/bin/qorfract" --version)"

# A short run of the installed saver on the memory screen: a key ends it.
printf 'wait 200\nscreenshot %s\nkey a\n' "$work/shot.png" > "$work/script.txt"
env -u DISPLAY QORSCR_HOST=headless QORSCR_SCRIPT="$work/script.txt" QORSCR_WINDIR="$work" \
  "$usr/bin/qorscr" 2>"$work/stderr"
expect "a headless run of the installed saver" 0 $?
expect "and nothing on stderr" "" "$(cat "$work/stderr")"
[ -s "$work/shot.png" ] || fail "the headless run took no screenshot"
"$usr/bin/qorfract" points --seed=0 --count=1 > "$work/points.txt"
expect "qorfract points of the installed tool" $'preset 1\n320 240\nseed 134775814' \
  "$(cat "$work/points.txt")"

if command -v man >/dev/null; then
  for page in man6/qorscr.6 man1/qorfract.1; do
    MANWIDTH=80 man --warnings -E UTF-8 -l "$usr/share/man/$page" >"$work/page.txt" 2>"$work/warnings"
    expect "man -l $page" 0 $?
    expect "man -l $page warns of nothing" "" "$(cat "$work/warnings")"
    grep -q "Qor Fractals $version" "$work/page.txt" || fail "$page does not show the version"
  done
else
  echo "man is missing: the installed pages are not rendered"
fi

skipped=()
if command -v desktop-file-validate >/dev/null; then
  out=$(desktop-file-validate "$usr/share/applications/$app.desktop" 2>&1)
  expect "desktop-file-validate" "0 []" "$? [$out]"
  expect "the entry runs the setup dialog" "Exec=qorscr -c" \
    "$(grep '^Exec=' "$usr/share/applications/$app.desktop")"
  # The screen savers' own category is no main category of the menus: the
  # validator's hint about it is all it may say.
  saver_entry=$usr/share/applications/screensavers/qorscr.desktop
  out=$(desktop-file-validate "$saver_entry" 2>&1)
  status=$?
  out=$(grep -v 'hint: value "Screensaver;"' <<<"$out")
  expect "desktop-file-validate of the saver's entry" "0 []" "$status [$out]"
  expect "the saver's entry runs it in the desktop's window" "Exec=qorscr -root" \
    "$(grep '^Exec=' "$saver_entry")"
else
  skipped+=(desktop-file-validate)
fi
if command -v xmllint >/dev/null; then
  out=$(xmllint --noout --dtdvalid "$source/dist/xscreensaver/screensaver.dtd" \
    "$usr/share/xscreensaver/config/qorscr.xml" 2>&1)
  expect "xmllint of the daemon's entry" "0 []" "$? [$out]"
else
  skipped+=(xmllint)
fi
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net --pedantic "$usr/share/metainfo/$app.metainfo.xml" \
    >"$work/appstream" 2>&1 || fail "appstreamcli validate: $(cat "$work/appstream")"
  grep -q '^✔ Validation was successful\.$' "$work/appstream" ||
    fail "appstreamcli has remarks: $(cat "$work/appstream")"
else
  skipped+=(appstreamcli)
fi

# One version: the newest entries of the changelog and of the releases.
expect "debian/changelog" "qor-fractals ($version)" \
  "$(head -n 1 "$source/debian/changelog" | cut -d' ' -f1-2)"
expect "the metainfo file's newest release" "$version" \
  "$(grep -o '<release version="[^"]*"' "$usr/share/metainfo/$app.metainfo.xml" | head -n 1 |
     cut -d'"' -f2)"

[ $failures -eq 0 ] || exit 1
if [ ${#skipped[@]} -gt 0 ]; then
  echo "skipped, not installed: ${skipped[*]}"
  exit 77
fi
exit 0
