#!/usr/bin/env bash
# Success table of the breakers, German and English: texts of the kept-back files
# (analyse/korpus/*-test.txt), encrypted with random keys, broken without the key and without
# the language. Prints a Markdown table per language and keeps it in
# build-bench/knacken.md. Threads: KRYPTO_BENCH_THREADS (default 4); extra arguments go to
# knacken_bench (e.g. --faktor 0.1 for a quick look, --zeile Vigen for one row).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/abhaengigkeiten.sh bench

cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DKRYPTO_TESTS=OFF \
    -DKRYPTO_GUI=OFF >/dev/null
cmake --build build-bench -j 4 --target knacken_bench
threads=${KRYPTO_BENCH_THREADS:-4}
{
    echo "Erfolgstabelle der Knacker ($(date -u '+%Y-%m-%d %H:%M UTC'), $threads Threads," \
        "Zeit je Bruch als CPU-Zeit eines Threads)"
    build-bench/bench/knacken_bench analyse/korpus --threads "$threads" "$@"
} | tee build-bench/knacken.md
