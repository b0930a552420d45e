#!/usr/bin/env bash
# Builds everything and runs every test: the sources' form (clang-format) first; the normal
# build, whose strict warnings are errors, with all its tests; clang-tidy on what it compiles;
# a build with AddressSanitizer and UndefinedBehaviorSanitizer that stops at the first report;
# one with ThreadSanitizer for the threaded parts (krypto's streaming, the breakers' window);
# then a short run of every fuzz target, and the page in a headless browser. The builds are
# the presets of CMakePresets.json.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/abhaengigkeiten.sh test bench

# KRYPTO_JOBS caps the parallel jobs on a shared machine.
jobs=${KRYPTO_JOBS:-$(nproc)}
[ "$jobs" -le 8 ] || jobs=8
export KRYPTO_JOBS=$jobs

zeiten=()
schritt() {
    local name=$1 anfang=$SECONDS
    shift
    echo "== $name"
    "$@"
    zeiten+=("$(printf '%-28s %5d s' "$name" $((SECONDS - anfang)))")
}

schritt "clang-format" bash scripts/format.sh
schritt "build default" eval 'cmake --preset default && cmake --build --preset default -j "$jobs"'
schritt "ctest default" ctest --preset default -j "$jobs"
schritt "clang-tidy" bash scripts/tidy.sh build
schritt "build sanitizer" eval 'cmake --preset sanitizer && cmake --build --preset sanitizer -j "$jobs"'
schritt "ctest sanitizer" ctest --preset sanitizer -j "$jobs"
schritt "build tsan" eval 'cmake --preset tsan && cmake --build --preset tsan -j "$jobs"'
schritt "ctest tsan" ctest --preset tsan -j "$jobs"
# A short, bounded fuzz run of every fuzz target (clang build in build-fuzz).
schritt "fuzz" bash scripts/fuzz.sh 10
# The page in a headless chromium against krypto (a step of its own: the page's build and
# its npm packages).
schritt "web" bash scripts/test-web.sh

echo "== time per step:"
printf '%s\n' "${zeiten[@]}"
