#!/usr/bin/env bash
# Builds the fuzz targets with clang in build-fuzz and runs each one for the given number of
# seconds (default 10), up to four at once, starting from a copy of its seed corpus in
# tests/fuzz/corpus/<name>/, so the committed corpus stays as it is. Fails when any target
# finds a violation; the input that caused it is kept in build-fuzz/funde/.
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

# One target: runs it on a copy of its seed corpus and writes its summary line to $2.ergebnis.
laufe() {
    local name=$1 programm=$2
    local korpus="$arbeit/$name" protokoll="$arbeit/$name.log" ergebnis=ok
    mkdir -p "$korpus"
    if [ -d "tests/fuzz/corpus/$name" ]; then
        cp -R "tests/fuzz/corpus/$name/." "$korpus/"
    else
        echo "warning: no seed corpus in tests/fuzz/corpus/$name" >&2
    fi
    if ! "$programm" -max_total_time="$sekunden" -timeout=10 -rss_limit_mb=2048 \
        -print_final_stats=1 -artifact_prefix="$funde/$name-" "$korpus" >"$protokoll" 2>&1; then
        ergebnis=FAILED
        tail -n 60 "$protokoll" >&2
    fi
    local ausfuehrungen abdeckung
    ausfuehrungen=$(sed -n 's/^stat::number_of_executed_units: *//p' "$protokoll" | tail -n 1)
    # The last status line tells the edges ("cov") and features ("ft") reached.
    abdeckung=$(grep -Eo 'cov: [0-9]+ ft: [0-9]+' "$protokoll" | tail -n 1 || true)
    printf '%-20s %-7s %12s executions  %s\n' "$name" "$ergebnis" "${ausfuehrungen:-?}" \
        "${abdeckung:-cov: ?}" >"$arbeit/$name.ergebnis"
}

# Up to four targets at once (fewer when KRYPTO_JOBS says so): each is one process.
gleichzeitig=$jobs
[ "$gleichzeitig" -le 4 ] || gleichzeitig=4
namen=()
while read -r name programm; do
    [ -n "$name" ] || continue
    namen+=("$name")
    while [ "$(jobs -rp | wc -l)" -ge "$gleichzeitig" ]; do
        wait -n || true
    done
    echo "== $name: ${sekunden}s"
    laufe "$name" "$programm" &
done <build-fuzz/fuzz_ziele.txt
wait

zusammenfassung=()
durchgefallen=0
for name in "${namen[@]}"; do
    zeile=$(cat "$arbeit/$name.ergebnis" 2>/dev/null || printf '%-20s %-7s' "$name" FAILED)
    [[ "$zeile" =~ ^[^[:space:]]+[[:space:]]+ok ]] || durchgefallen=$((durchgefallen + 1))
    zusammenfassung+=("$zeile")
done

echo "== fuzzing, ${sekunden}s per target:"
printf '%s\n' "${zusammenfassung[@]}"
bestanden=$((${#zusammenfassung[@]} - durchgefallen))
echo "fuzz: $bestanden passed, $durchgefallen failed"
if [ "$durchgefallen" -ne 0 ]; then
    echo "Fuzzing found a fault; the inputs are in $funde/. Replay one with" >&2
    echo "  build-fuzz/tests/fuzz/<target> $funde/<file>" >&2
    exit 1
fi
