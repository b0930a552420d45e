#!/usr/bin/env bash
# Builds everything and runs every test twice: a normal build, then one with
# AddressSanitizer and UndefinedBehaviorSanitizer that stops at the first report; then a
# short run of every fuzz target. The builds are the presets of CMakePresets.json.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/abhaengigkeiten.sh test bench

# KRYPTO_JOBS caps the parallel jobs on a shared machine.
jobs=${KRYPTO_JOBS:-$(nproc)}
[ "$jobs" -le 8 ] || jobs=8
cmake --preset default
cmake --build --preset default -j "$jobs"
ctest --preset default -j "$jobs"

cmake --preset sanitizer
cmake --build --preset sanitizer -j "$jobs"
ctest --preset sanitizer -j "$jobs"

# A short, bounded fuzz run of every fuzz target (clang build in build-fuzz).
bash scripts/fuzz.sh 10

# The page in a headless chromium against krypto (a step of its own: the page's build and
# its npm packages).
bash scripts/test-web.sh
