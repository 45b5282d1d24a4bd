#!/usr/bin/env bash
# Eight workstations (separate processes) posting, correcting and deleting 150 losses each on
# the same three lots through the private server, as the load test does with two: prints the
# figures of the run for bench/run.sh's table (how long it took, how many posts gave up).
# Needs the private server running (scripts/start-server.sh start SUITE); arguments: the
# number of workstations and of losses each (8 and 150 when not given).
set -euo pipefail
cd "$(dirname "$0")/.."
stations=${1:-8}
losses=${2:-150}
cmake --build build -j2 --target server_test_write_down_load >/dev/null
address=${KES_SERVER_ADDRESS:-127.0.0.1/3053}
out=$(mktemp)
trap 'rm -f "$out"' EXIT
status=0
QTEST_FUNCTION_TIMEOUT=900000 KES_SERVER_ADDRESS=$address \
  ./build/tests/server_test_write_down_load --stations "$stations" --losses "$losses" >"$out" 2>&1 || status=$?
grep -a 'workstations\|FAIL\|Actual\|Expected' "$out" | sed 's/^QINFO  : [^ ]* //' || true
seconds=$(grep -ao 'seconds [0-9.]*$' "$out" | tail -1 | cut -d' ' -f2)
gaveUp=$(grep -ao 'not stored [0-9]*' "$out" | awk '{ n += $3 } END { print n + 0 }')
unexpected=$(grep -ao 'unexpected messages [0-9]*' "$out" | awk '{ n += $3 } END { print n + 0 }')
name="write_down_load_${stations}x${losses}"
printf '%s_s: %s s (report)\n' "$name" "${seconds:--}"
printf '@figure\t%s_s\t%s s\treport\t-\t-\n' "$name" "${seconds:--}"
verdict=MISSED
[ "$status" = 0 ] && [ "$gaveUp" = 0 ] && [ "$unexpected" = 0 ] && verdict=met
printf '%s_gave_up: %s (target = 0; the test: %s)\n' "$name" "$((gaveUp + unexpected))" "$([ "$status" = 0 ] && echo passed || echo failed)"
printf '@figure\t%s_gave_up\t%s\t= 0\tbalances and movements checked by the load test\t%s\n' "$name" "$((gaveUp + unexpected))" "$verdict"
