#!/usr/bin/env bash
# Sets up everything on a fresh Debian 12 machine (as root), builds, starts the Firebird
# server the server tests use, and runs every test: the fuzz targets for a short while,
# beside them the whole suite under AddressSanitizer and UndefinedBehaviorSanitizer
# (build-asan/), then the tests of the list's background reader and of the loss search
# under ThreadSanitizer (build-tsan/, only those two programs and what they link), then the
# whole suite of the release build (build/).
set -euo pipefail
cd "$(dirname "$0")"
root=$PWD
# The programs the ThreadSanitizer build makes and runs: the threads of the loss list's
# reader, the search that hands it requests and the stress test of both.
tsan_tests="db_test_loss_list_reader db_test_loss_search"

# Each step says how long it took, so a slow run shows where its time went.
step_start=$SECONDS
step_done() {
  echo "test.sh: $1 took $((SECONDS - step_start)) s" >&2
  step_start=$SECONDS
}

bash scripts/install-deps.sh
step_done "setting up"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j2
step_done "the release build"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKES_SANITIZE=ON >/dev/null
cmake --build build-asan -j2
step_done "the sanitizer build"
cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKES_TSAN=ON >/dev/null
cmake --build build-tsan -j2 --target $tsan_tests
step_done "the ThreadSanitizer build"
bash scripts/fuzz.sh --build
step_done "the fuzzing build"

# A private Firebird server on 127.0.0.1 serving a suite folder of its own. Its folder is in
# this clone's build folder and its port is a free one found at the start, so two clones can
# run their tests at once; the tests read its address from KES_SERVER_ADDRESS, and the
# outage test's restarts keep the folder and the port (KES_SERVER_DIR, KES_SERVER_PORT).
export KES_SERVER_DIR=$root/build/fbserver
server_suite=$(mktemp -d /tmp/kestroda-server-suite-XXXXXX)
fuzz_pid=""
cleanup() {
  [ -z "$fuzz_pid" ] || kill "$fuzz_pid" 2>/dev/null || true
  bash "$root/scripts/start-server.sh" stop >/dev/null 2>&1 || true
  rm -rf "$server_suite"
}
trap cleanup EXIT
rmdir "$server_suite"
./build/kestroda-admin init-demo "$server_suite" >/dev/null
KES_SERVER_ADDRESS=$(bash scripts/start-server.sh start "$server_suite")
export KES_SERVER_ADDRESS
export KES_SERVER_PORT=${KES_SERVER_ADDRESS##*/}
export KES_SERVER_SUITE=$server_suite

# Parsers and encoders against libFuzzer, 20 seconds each, on one core beside the
# sanitizer suite; its report follows the suite's.
bash scripts/fuzz.sh "${KES_FUZZ_SECONDS:-20}" >build-fuzz/run.log 2>&1 &
fuzz_pid=$!

# The whole suite under the sanitizers. Leaks inside the Firebird client and engine
# libraries are suppressed by library (scripts/lsan.supp), nothing else. The test programs
# preload Firebird's modules with thread-local data (tests/CMakeLists.txt says why). A test
# that fails fails the run: it is not run again.
asan_status=0
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
LSAN_OPTIONS=suppressions=$root/scripts/lsan.supp:print_suppressions=0 \
UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-asan --output-on-failure -j2 --timeout 600 || asan_status=$?

fuzz_status=0
wait "$fuzz_pid" || fuzz_status=$?
fuzz_pid=""
step_done "the sanitizer suite, with the fuzzing beside it"
cat build-fuzz/run.log
if [ "$asan_status" -ne 0 ] || [ "$fuzz_status" -ne 0 ]; then
  echo "test.sh: the sanitizer suite (status $asan_status) or the fuzzing (status $fuzz_status) failed" >&2
  exit 1
fi

# The reader's threads under ThreadSanitizer: any report fails the test.
TSAN_OPTIONS=halt_on_error=1:detect_deadlocks=0:suppressions=$root/scripts/tsan.supp \
  ctest --test-dir build-tsan --output-on-failure -j2 --timeout 600 -R "^db\.test_loss_(list_reader|search)\$"
step_done "the ThreadSanitizer tests"

ctest --test-dir build --output-on-failure -j2 --timeout 300
step_done "the release suite"
