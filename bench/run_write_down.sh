#!/usr/bin/env bash
# The stock write-down benchmark: a demo suite with 50,000 lots and 100,000 movements, the
# post of one loss to the end of its write-down embedded and then over TCP to a private
# Firebird server on this machine, and the plans of the last-movement read and the
# duplicate test. Prints each figure as "name: value (target ...)".
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
bash scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j2 --target kestroda-admin bench_write_down >/dev/null

suite=$(mktemp -d /tmp/kestroda-bench-wd-XXXXXX)
export KES_SERVER_DIR=${KES_SERVER_DIR:-$suite-server}
export KES_SERVER_PORT=${KES_SERVER_PORT:-3057}
cleanup() {
  bash "$root/scripts/start-server.sh" stop >/dev/null 2>&1 || true
  rm -rf "$suite" "$KES_SERVER_DIR"
}
trap cleanup EXIT
rmdir "$suite"
./build/kestroda-admin init-demo "$suite" >/dev/null
./build/kestroda-admin gen-data "$suite" --components 2000 --lots 50000 --movements 100000 >/dev/null
export FIREBIRD_LOCK=$suite/lock
mkdir -p "$FIREBIRD_LOCK"

echo "plans:"
isql-fb -q -user SYSDBA "$suite/dados/kestroda.bd" <<'SQL' | grep -i plan
set planonly on;
select FIRST 1 CODMOVEST, DESCRICAO from MOVEST ORDER BY CODMOVEST DESC;
select CODMOVEST from MOVEST where Laboratorio = 'Almoxarifado' and  Estacao = '01' and CodPerda = '12' and CodProd = 'X' and Data = '03/05/24' and Lote = 'L' and Fornecedor = 'F' and Descricao = 'D';
select CODIGO from ESTLOTE where CODIGO = 'C' and LOTE = 'L' and FORNECEDOR = 'F' and LABORATORIO = 'A';
select CODIGO from COMPONEN where COMPONENTE = 'C';
SQL

KESTRODA_HOME=$suite ./build/bench/bench_write_down
address=$(bash scripts/start-server.sh start "$suite" 2>/dev/null)
KESTRODA_HOME=$suite ./build/bench/bench_write_down "$address"
