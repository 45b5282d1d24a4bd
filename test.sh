#!/usr/bin/env bash
# Sets up everything on a fresh Debian 12 machine (as root), builds, starts the Firebird
# server the server tests use, and runs every test.
set -euo pipefail
cd "$(dirname "$0")"
root=$PWD

bash scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j2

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

ctest --test-dir build --output-on-failure -j2 --timeout 300
