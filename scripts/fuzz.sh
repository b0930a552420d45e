#!/usr/bin/env bash
# Builds the fuzz targets with clang in build-fuzz and runs each one for the given number of
# seconds (default 10), starting from a copy of its seed corpus in tests/fuzz/corpus/<name>/,
# so the committed corpus stays as it is. Fails when any target finds a violation; the input
# that caused it is kept in build-fuzz/funde/.
set -euo pipefail
cd "$(dirname "$0")/.."

sekunden=${1:-10}
if ! [[ "$sekunden" =~ ^[1-9][0-9]*$ ]]; then
    echo "usage: $0 [seconds per target]" >&2
    exit 2
fi

bash scripts/abhaengigkeiten.sh test

# KRYPTO_JOBS caps the parallel jobs on a shared machine.
jobs=${KRYPTO_JOBS:-$(nproc)}
[ "$jobs" -le 8 ] || jobs=8
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$jobs"

arbeit=$(mktemp -d)
trap 'rm -rf "$arbeit"' EXIT
funde=build-fuzz/funde
mkdir -p "$funde"

zusammenfassung=()
durchgefallen=0
while read -r name programm; do
    [ -n "$name" ] || continue
    korpus="$arbeit/$name"
    mkdir -p "$korpus"
    if [ -d "tests/fuzz/corpus/$name" ]; then
        cp -R "tests/fuzz/corpus/$name/." "$korpus/"
    else
        echo "warning: no seed corpus in tests/fuzz/corpus/$name" >&2
    fi
    protokoll="$arbeit/$name.log"
    echo "== $name: ${sekunden}s"
    if "$programm" -max_total_time="$sekunden" -timeout=10 -rss_limit_mb=2048 \
        -print_final_stats=1 -artifact_prefix="$funde/$name-" "$korpus" >"$protokoll" 2>&1; then
        ergebnis=ok
    else
        ergebnis=FAILED
        durchgefallen=$((durchgefallen + 1))
        tail -n 60 "$protokoll" >&2
    fi
    ausfuehrungen=$(sed -n 's/^stat::number_of_executed_units: *//p' "$protokoll" | tail -n 1)
    # The last status line tells the edges ("cov") and features ("ft") reached.
    abdeckung=$(grep -Eo 'cov: [0-9]+ ft: [0-9]+' "$protokoll" | tail -n 1)
    zusammenfassung+=("$(printf '%-20s %-7s %12s executions  %s' "$name" "$ergebnis" \
        "${ausfuehrungen:-?}" "${abdeckung:-cov: ?}")")
done <build-fuzz/fuzz_ziele.txt

echo "== fuzzing, ${sekunden}s per target:"
printf '%s\n' "${zusammenfassung[@]}"
bestanden=$((${#zusammenfassung[@]} - durchgefallen))
echo "fuzz: $bestanden passed, $durchgefallen failed"
if [ "$durchgefallen" -ne 0 ]; then
    echo "Fuzzing found a fault; the inputs are in $funde/. Replay one with" >&2
    echo "  build-fuzz/tests/fuzz/<target> $funde/<file>" >&2
    exit 1
fi
