#!/usr/bin/env bash
# Builds the benchmarks, makes a suite with benchmark-sized data and prints each figure as
# "name: value (target ...)". The number of losses is the first argument (100000 when none).
set -euo pipefail
losses=${1:-100000}
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j2 --target kestroda-admin bench_reload bench_pickers >/dev/null

suite=$(mktemp -d /tmp/kestroda-bench-XXXXXX)
trap 'rm -rf "$suite"' EXIT
rmdir "$suite"
./build/kestroda-admin init-demo "$suite" >/dev/null
./build/kestroda-admin gen-data "$suite" --losses "$losses" --components 2000 --lots 5000 >/dev/null
echo "losses: $losses (machine: $(nproc) cores)"
KESTRODA_HOME=$suite ./build/bench/bench_reload
KESTRODA_HOME=$suite ./build/bench/bench_pickers

# The component look-up on a large register: its own suite, 20,000 components and 40,000
# synonyms.
cmake --build build -j2 --target bench_lookup >/dev/null
lookup_suite=$(mktemp -d /tmp/kestroda-bench-lookup-XXXXXX)
trap 'rm -rf "$suite" "$lookup_suite"' EXIT
rmdir "$lookup_suite"
./build/kestroda-admin init-demo "$lookup_suite" >/dev/null
./build/kestroda-admin gen-data "$lookup_suite" --components 20000 --synonyms 40000 >/dev/null
KESTRODA_HOME=$lookup_suite ./build/bench/bench_lookup
