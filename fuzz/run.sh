#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the fuzz targets with clang's libFuzzer into build-fuzz/ and runs
# each for a short while on its seed corpus in fuzz/corpus/<target>:
#   profile      the profile reader and editor
#   script       the headless host's input script parser
#   screen_size  the WxH[:AX:AY] parser of QORSCR_SCREEN and render --screen
#   arguments    qorfract's command line: dispatch, render and points
#   help_file    the help engine's file parser and topic layout
# FUZZ_SECONDS (20 by default) is the time of each target, so the whole run
# stays near a minute and a half. New inputs a run finds stay in
# build-fuzz/corpus/<target>; fuzz/corpus only seeds. A crash stops the run
# with the input that caused it in build-fuzz/.
set -euo pipefail
cd "$(dirname "$0")/.."

out=build-fuzz
seconds=${FUZZ_SECONDS:-20}

build() {  # build TARGET SOURCES...
  local target=$1
  shift
  clang++ -std=c++20 -g -O1 -I. -I"$out/generated" -Wall -Wextra -Werror \
    -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all \
    "fuzz/${target}_fuzz.cpp" "$@" -o "$out/${target}_fuzz"
}

run() {  # run TARGET MAX_LEN
  local target=$1
  mkdir -p "$out/corpus/$target"
  echo "== fuzz $target for $seconds s"
  (cd "$out" && "./${target}_fuzz" -max_total_time="$seconds" -max_len="$2" \
     -print_final_stats=1 "corpus/$target" "../fuzz/corpus/$target")
}

mkdir -p "$out/generated"
# The version header, as the CMake build makes it (cmake/QorVersion.cmake).
version=$(sed -n 's/^project(QorFractals VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
sed "s/@QOR_VERSION@/$version/" cmake/qor_version.h.in > "$out/generated/qor_version.h"
build profile platform/kernel/profile_parse.cpp platform/kernel/profile_int_value.cpp
build script platform/host/headless/script.cpp platform/host/printable_text.cpp
build screen_size platform/host/headless/script.cpp tools/qorfract/render_request.cpp \
  tools/qorfract/arguments.cpp
build arguments tools/qorfract/command_registry.cpp tools/qorfract/render_request.cpp \
  tools/qorfract/points_request.cpp tools/qorfract/arguments.cpp \
  platform/host/headless/script.cpp platform/host/printable_text.cpp
build help_file platform/help/help_file.cpp platform/help/topic_layout.cpp

run profile 4096
run script 8192
run screen_size 64
run arguments 512
run help_file 16384
