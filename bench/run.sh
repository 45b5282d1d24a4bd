#!/usr/bin/env bash
# Every benchmark on one suite of benchmark size: 20,000 components, 40,000 synonyms,
# 50,000 lots, 100,000 losses (or the first argument) and 100,000 movements. Each benchmark
# prints its figures as "name: value (target ...; anchor ...)"; the run ends with one table
# of all of them (figure, measured, target, anchor, verdict), the machine and its load.
# The write-down runs embedded and then over TCP to a private Firebird server on 127.0.0.1
# (scripts/start-server.sh, its own folder and port: KES_SERVER_PORT, 3057 by default, so
# the test server on 3053 is left alone), which also serves the frozen-server figures.
set -euo pipefail
losses=${1:-100000}
cd "$(dirname "$0")/.."
root=$PWD
started=$(date +%s)
bash scripts/install-deps.sh >/dev/null
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j2 --target kestroda-admin bench_reload bench_search_typing bench_lookup bench_pickers \
  bench_startup bench_write_down bench_frozen_server bench_report server_test_write_down_load >/dev/null

suite=$(mktemp -d /tmp/kestroda-bench-XXXXXX)
# An engine lock folder of its own: the benchmarks neither wait on other programs using the
# embedded engine nor hold them up.
export FIREBIRD_LOCK=$suite-lock
figures=$suite-figures
loads=$suite-loads
export KES_SERVER_DIR=$suite-server
export KES_SERVER_PORT=${KES_SERVER_PORT:-3057}
sampler=
cleanup() {
  [ -z "$sampler" ] || kill "$sampler" 2>/dev/null || true
  bash "$root/scripts/start-server.sh" stop >/dev/null 2>&1 || true
  rm -rf "$suite" "$KES_SERVER_DIR" "$FIREBIRD_LOCK" "$figures" "$loads"
}
trap cleanup EXIT
rmdir "$suite"
mkdir -p "$FIREBIRD_LOCK"
./build/kestroda-admin init-demo "$suite" >/dev/null
./build/kestroda-admin gen-data "$suite" --components 20000 --synonyms 40000 --lots 50000 --losses "$losses" \
  --movements 100000 >/dev/null
export KESTRODA_HOME=$suite
export XDG_RUNTIME_DIR=$suite/runtime
mkdir -m 700 -p "$XDG_RUNTIME_DIR"
: >"$figures"

# The one-minute load average every 10 s while the benchmarks run (their own load included).
(while :; do cut -d' ' -f1 /proc/loadavg; sleep 10; done) >"$loads" &
sampler=$!

# Runs one benchmark: its lines on the screen, its figures into the table. A benchmark that
# fails is a row of the table too.
bench() {
  local title=$1
  shift
  echo
  echo "== $title"
  printf '@section\t%s\n' "$title" >>"$figures"
  local status=0
  "$@" >"$suite/bench.out" 2>&1 || status=$?
  grep -av '^@figure' "$suite/bench.out" || true
  grep -a '^@figure' "$suite/bench.out" >>"$figures" || true
  [ "$status" = 0 ] || printf '@figure\t%s\tfailed (exit %s)\t-\t-\tMISSED\n' "$title" "$status" >>"$figures"
}

count() { echo "select count(*) from $1;" | isql-fb -q -user SYSDBA "$suite/dados/kestroda.bd" | awk 'NF { n = $1 } END { print n }'; }
sizes="$(count COMPONEN) components, $(count SINONIMO) synonyms, $(count ESTLOTE) lots, $(count PERDAS) losses, $(count MOVEST) movements"
echo "suite: $sizes"

echo
echo "plans of the write-down's reads (they do not grow with MOVEST or ESTLOTE):"
isql-fb -q -user SYSDBA "$suite/dados/kestroda.bd" <<'SQL' | grep -i plan
set planonly on;
select FIRST 1 CODMOVEST, DESCRICAO from MOVEST ORDER BY CODMOVEST DESC;
select CODMOVEST from MOVEST where Laboratorio = 'Almoxarifado' and  Estacao = '01' and CodPerda = '12' and CodProd = 'X' and Data = '03/05/24' and Lote = 'L' and Fornecedor = 'F' and Descricao = 'D';
select CODIGO from ESTLOTE where CODIGO = 'C' and LOTE = 'L' and FORNECEDOR = 'F' and LABORATORIO = 'A';
select CODIGO from COMPONEN where COMPONENTE = 'C';
SQL

# Embedded first: the embedded engine and the server must not open the file at the same time.
bench "Re-reading the loss list (bench_reload)" ./build/bench/bench_reload
bench "Typing in the loss search (bench_search_typing)" ./build/bench/bench_search_typing
# The same again while another process keeps one core busy (a shell loop, stopped after).
bash -c 'while :; do :; done' &
busy=$!
bench "Typing in the loss search, one core kept busy by another process (bench_search_typing)" \
  ./build/bench/bench_search_typing _busy_core
kill "$busy" 2>/dev/null || true
wait "$busy" 2>/dev/null || true
bench "Component look-up (bench_lookup)" ./build/bench/bench_lookup
bench "Lot and supplier lists (bench_pickers)" ./build/bench/bench_pickers
bench "Losses report (bench_report)" ./build/bench/bench_report
bench "Start-up to the login panel (bench_startup)" ./build/bench/bench_startup
bench "Write-down of a loss, embedded (bench_write_down)" ./build/bench/bench_write_down
if address=$(bash scripts/start-server.sh start "$suite" 2>"$suite/server.err"); then
  bench "Write-down of a loss, TCP loopback (bench_write_down)" ./build/bench/bench_write_down "$address"
  bench "Eight workstations on three lots (bench/write_down_load.sh)" env KES_SERVER_ADDRESS="$address" \
    bash bench/write_down_load.sh 8 150
  bench "A frozen server (bench_frozen_server)" env KES_SERVER_ADDRESS="$address" bash bench/frozen_server.sh
  bash scripts/start-server.sh stop 2>/dev/null
else
  cat "$suite/server.err"
  printf '@section\tServer figures\n@figure\tthe private server did not start\t-\t-\t-\tMISSED\n' >>"$figures"
fi
kill "$sampler" 2>/dev/null || true
sampler=

echo
echo "# Benchmark table"
echo
echo "$(date '+%Y-%m-%d %H:%M %Z'); $(nproc) cores ($(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ *//'))," \
  "$(awk '/MemTotal/ { printf "%.1f GB", $2 / 1048576 }' /proc/meminfo); suite: $sizes;" \
  "run of $(( ($(date +%s) - started) / 60 )) min $(( ($(date +%s) - started) % 60 )) s; one-minute load average during the run (its own load included):" \
  "$(sort -n "$loads" | awk '{ v[NR] = $1; s += $1 } END { if (NR) printf "min %s, median %s, max %s, mean %.1f", v[1], v[int((NR + 1) / 2)], v[NR], s / NR }')"
echo
awk -F'\t' '
  $1 == "@section" { n++; section[n] = $2; next }
  $1 == "@figure" { n++; for (i = 2; i <= 6; i++) cell[n, i] = $i; for (i = 2; i <= 6; i++) if (length($i) > w[i]) w[i] = length($i) }
  END {
    head[2] = "figure"; head[3] = "measured"; head[4] = "target"; head[5] = "anchor"; head[6] = "verdict"
    for (i = 2; i <= 6; i++) if (length(head[i]) > w[i]) w[i] = length(head[i])
    line = "|"; rule = "|"
    for (i = 2; i <= 6; i++) { line = line sprintf(" %-*s |", w[i], head[i]); dashes = sprintf("%*s", w[i] + 2, ""); gsub(/ /, "-", dashes); rule = rule dashes "|" }
    print line; print rule
    for (r = 1; r <= n; r++) {
      if (r in section) { printf "| %-*s |", w[2], "**" section[r] "**"; for (i = 3; i <= 6; i++) printf " %*s |", w[i], ""; print ""; continue }
      line = "|"; for (i = 2; i <= 6; i++) line = line sprintf(" %-*s |", w[i], cell[r, i]); print line
    }
  }' "$figures"
