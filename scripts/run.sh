#!/usr/bin/env bash
# Builds the program and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/abhaengigkeiten.sh run
cmake -S . -B build-run -G Ninja -DCMAKE_BUILD_TYPE=Release -DKRYPTO_BENCH=OFF -DKRYPTO_TESTS=OFF >/dev/null
cmake --build build-run -j "$(nproc)" --target Kryptographie
exec ./build-run/app/Kryptographie
