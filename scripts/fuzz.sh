#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (build-fuzz/) and runs each for SECONDS (default
# 20), one after the other on one core (test.sh runs it beside the sanitizer suite). Each
# target starts from the seed corpus kept in fuzz/corpus/<target>/ and adds what it finds
# to build-fuzz/corpus/<target>/. A crash, a failed check, a leak, a timeout, an input that
# runs out of memory or runs slowly fails the run: the fuzzer's exit status is kept, and
# any file libFuzzer leaves (crash-, leak-, timeout-, oom-, slow-unit-) in this run's
# artifact folder build-fuzz/artifacts/<target>/ is named. Each run empties that folder
# first, so an earlier run's input never fails a later run; a failing input stays there.
#
#   scripts/fuzz.sh [SECONDS]     build and run
#   scripts/fuzz.sh --build       build only
set -euo pipefail
cd "$(dirname "$0")/.."
CXX=clang++ cmake -S fuzz -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build-fuzz -j2 >/dev/null
[ "${1:-}" = "--build" ] && exit 0
seconds=${1:-20}
export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp:print_suppressions=0"
failed=()
for target in fuzz_suite_settings fuzz_manual_placement fuzz_typed_text fuzz_encode_password fuzz_sql_quote; do
  corpus=build-fuzz/corpus/$target
  artifacts=build-fuzz/artifacts/$target
  log=build-fuzz/$target.log
  mkdir -p "$corpus" "fuzz/corpus/$target"
  rm -rf "$artifacts"
  mkdir -p "$artifacts"
  echo "== $target ($seconds s)"
  status=0
  "build-fuzz/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -report_slow_units=10 \
    -max_len=4096 -print_final_stats=1 -artifact_prefix="$artifacts/" \
    "$corpus" "fuzz/corpus/$target" >"$log" 2>&1 || status=$?
  grep -E "^(#[0-9]+ +DONE|stat::number_of_executed_units|==[0-9]+==ERROR|SUMMARY|Done)" "$log" || true
  found=$(find "$artifacts" -type f -printf '%f ' )
  if [ "$status" -ne 0 ] || [ -n "$found" ]; then
    echo "fuzz: $target failed (exit status $status; inputs kept: ${found:-none}); see $log" >&2
    failed+=("$target")
  else
    rm -rf "$artifacts"
  fi
done
if ((${#failed[@]})); then
  echo "fuzz: failing targets: ${failed[*]}" >&2
  exit 1
fi
