#!/usr/bin/env bash
# Builds the profile fuzz target with clang's libFuzzer into build-fuzz/ and
# runs it for a short while (FUZZ_SECONDS, 30 by default) on the seed corpus.
# New inputs it finds stay in build-fuzz/corpus; fuzz/corpus only seeds.
set -euo pipefail
cd "$(dirname "$0")/.."

out=build-fuzz
seconds=${FUZZ_SECONDS:-30}
mkdir -p "$out/corpus"
clang++ -std=c++20 -g -O1 -I. -Wall -Wextra \
  -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all \
  fuzz/profile_fuzz.cpp platform/kernel/profile_parse.cpp platform/kernel/profile_int_value.cpp \
  -o "$out/profile_fuzz"
"$out/profile_fuzz" -max_total_time="$seconds" -max_len=4096 -print_final_stats=1 \
  "$out/corpus" fuzz/corpus
