#!/usr/bin/env bash
# Measures how long a workstation waits on a frozen server (the private server stopped
# with SIGSTOP, its port still open): the attach at start-up and a re-read of the loss list
# on an open connection. Needs the private server running (scripts/start-server.sh start
# SUITE); it is thawed again at the end, whatever happens.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --build build -j2 --target bench_frozen_server >/dev/null
server_dir=${KES_SERVER_DIR:-$PWD/build/fbserver}
address=${KES_SERVER_ADDRESS:-127.0.0.1/$(cat "$server_dir/port")}
pid=$(cat "$server_dir/firebird.pid")
trap 'kill -CONT "$pid" 2>/dev/null || true' EXIT

# Start-up against a frozen server.
kill -STOP "$pid"
./build/bench/bench_frozen_server "$address" attach
kill -CONT "$pid"

# A re-read on a connection made while the server answered.
coproc reader { ./build/bench/bench_frozen_server "$address" reread; }
read -r ready <&"${reader[0]}"
kill -STOP "$pid"
echo go >&"${reader[1]}"
read -r figure <&"${reader[0]}"
read -r record <&"${reader[0]}"
printf '%s\n%s\n' "$figure" "$record"
kill -CONT "$pid"
wait "$reader_PID" || true
