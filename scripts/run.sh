#!/usr/bin/env bash
# Builds the program and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/abhaengigkeiten.sh run
cmake -S . -B build-run -G Ninja -DCMAKE_BUILD_TYPE=Release -DKRYPTO_BENCH=OFF -DKRYPTO_TESTS=OFF >/dev/null
# KRYPTO_JOBS caps the parallel jobs on a shared machine.
jobs=${KRYPTO_JOBS:-$(nproc)}
cmake --build build-run -j "$jobs" --target Kryptographie
exec ./build-run/app/Kryptographie
