#!/usr/bin/env bash
# `make run`: shows what the program computes.
set -euo pipefail
build=${1:-build}
"$build/tools/qorfract" points --seed 0 --count 5
