#!/usr/bin/env bash
# Builds the benchmarks in Release, runs them and prints each figure next to its baseline.
# Extra arguments go to the benchmark binary (e.g. --benchmark_filter=1MiB).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/abhaengigkeiten.sh bench

gui=${KRYPTO_BENCH_GUI:-ON}
cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DKRYPTO_TESTS=OFF -DKRYPTO_GUI="$gui"
cmake --build build-bench -j 8 --target engine_bench

ergebnis=build-bench/engine_bench.json
build-bench/bench/engine_bench --benchmark_format=json --benchmark_out_format=json \
    --benchmark_out="$ergebnis" "$@" >/dev/null
python3 scripts/bench_tabelle.py "$ergebnis"
