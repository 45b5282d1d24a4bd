#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (build-fuzz/) and runs each for SECONDS (default
# 20). A crash, a failed check or a leak stops the run with the input kept in build-fuzz/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-20}
CXX=clang++ cmake -S fuzz -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build-fuzz -j2 >/dev/null
export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp:print_suppressions=0"
for target in fuzz_suite_settings fuzz_manual_placement fuzz_typed_text fuzz_encode_password fuzz_sql_quote; do
  corpus=build-fuzz/corpus/$target
  mkdir -p "$corpus"
  echo "== $target ($seconds s)"
  (cd build-fuzz && "./$target" -max_total_time="$seconds" -timeout=10 -max_len=4096 -print_final_stats=1 \
     "corpus/$target" 2>&1 | grep -E "^(#[0-9]+ +DONE|stat::number_of_executed_units|==[0-9]+==ERROR|SUMMARY|Done)" || true)
  # libFuzzer leaves crash-*/leak-*/timeout-* files behind for a failing input.
  if compgen -G "build-fuzz/crash-*" >/dev/null || compgen -G "build-fuzz/leak-*" >/dev/null ||
     compgen -G "build-fuzz/timeout-*" >/dev/null; then
    echo "fuzz: $target found a failing input (build-fuzz/crash-*, leak-*, timeout-*)" >&2
    exit 1
  fi
done
