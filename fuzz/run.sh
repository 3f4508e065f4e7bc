#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the fuzz targets (fuzz/CMakeLists.txt) with clang and libFuzzer
# into build-fuzz/ and runs each for a short while on its seed corpus in
# fuzz/corpus/<target>. FUZZ_SECONDS (20 by default) is the time of each
# target, so the whole run stays near a minute and a half. New inputs a run
# finds stay in build-fuzz/corpus/<target>; fuzz/corpus only seeds. A crash
# stops the run with the input that caused it in build-fuzz/fuzz/.
set -euo pipefail
cd "$(dirname "$0")/.."

out=build-fuzz
seconds=${FUZZ_SECONDS:-20}

cmake -S . -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DQOR_FUZZ=ON -DQOR_BUILD_TESTS=OFF -DQOR_BUILD_BENCH=OFF >/dev/null
cmake --build "$out" --target qor_fuzz

while read -r target max_len; do
  mkdir -p "$out/corpus/$target"
  echo "== fuzz $target for $seconds s"
  (cd "$out/fuzz" && "./${target}_fuzz" -max_total_time="$seconds" -max_len="$max_len" \
     -print_final_stats=1 "../corpus/$target" "../../fuzz/corpus/$target")
done < "$out/fuzz/targets.txt"
