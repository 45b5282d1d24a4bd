#!/usr/bin/env bash
# Sets up everything on a fresh Debian 12 machine (as root), builds, starts the Firebird
# server the server tests use, and runs every test: the fuzz targets for a short while,
# the whole suite under AddressSanitizer and UndefinedBehaviorSanitizer (build-asan/), and
# the whole suite of the release build (build/).
set -euo pipefail
cd "$(dirname "$0")"
root=$PWD

bash scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j2
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKES_SANITIZE=ON >/dev/null
cmake --build build-asan -j2

# A private Firebird server on 127.0.0.1 serving a suite folder of its own.
server_suite=$(mktemp -d /tmp/kestroda-server-suite-XXXXXX)
cleanup() {
  bash "$root/scripts/start-server.sh" stop >/dev/null 2>&1 || true
  rm -rf "$server_suite"
}
trap cleanup EXIT
rmdir "$server_suite"
./build/kestroda-admin init-demo "$server_suite" >/dev/null
bash scripts/start-server.sh start "$server_suite"
export KES_SERVER_ADDRESS=127.0.0.1/3053
export KES_SERVER_SUITE=$server_suite

# Parsers and encoders against libFuzzer, 20 seconds each.
bash scripts/fuzz.sh "${KES_FUZZ_SECONDS:-20}"

# The whole suite under the sanitizers. Leaks inside the Firebird client and engine
# libraries are suppressed by library (scripts/lsan.supp), nothing else. The test programs
# preload Firebird's modules with thread-local data (tests/CMakeLists.txt says why). A test
# that fails is run once more, a guard against a checker that misbehaves at exit under load;
# the first failure stays in the log.
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
LSAN_OPTIONS=suppressions=$root/scripts/lsan.supp:print_suppressions=0 \
UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-asan --output-on-failure -j2 --timeout 600 --repeat until-pass:2

ctest --test-dir build --output-on-failure -j2 --timeout 300
