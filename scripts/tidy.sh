#!/usr/bin/env bash
# clang-tidy with the checks of .clang-tidy on the project's own C++ sources, as the build
# folder compiles them (its compile_commands.json, from the default preset by default). Any
# finding fails. Usage: tidy.sh [BUILD_FOLDER]
set -euo pipefail
cd "$(dirname "$0")/.."
bau=${1:-build}
[ -f "$bau/compile_commands.json" ] || { echo "no $bau/compile_commands.json: build first" >&2; exit 2; }

# KRYPTO_JOBS caps the parallel jobs on a shared machine.
jobs=${KRYPTO_JOBS:-$(nproc)}
[ "$jobs" -le 8 ] || jobs=8
quelle=$(pwd -P)
# Every source file of the project that the build compiles, not the generated ones in build*/.
# GCC's -Werror would make clang's own warnings errors here; those are the compiler's job.
run-clang-tidy -p "$bau" -j "$jobs" -quiet -extra-arg=-Wno-error -extra-arg=-Wno-unknown-warning-option \
    "^${quelle}/(?!build)[^/]+/.*\.cpp$" >"$bau/tidy.log" 2>&1 || {
    grep -E 'warning:|error:' "$bau/tidy.log" | sed 's/\x1b\[[0-9;]*m//g' | sort -u >&2
    echo "clang-tidy: findings above (the whole log is $bau/tidy.log)" >&2
    exit 1
}
echo "clang-tidy: no findings in $(grep -c '^clang-tidy' "$bau/tidy.log") files"
