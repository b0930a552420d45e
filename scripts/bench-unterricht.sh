#!/usr/bin/env bash
# Time of `krypto aufgaben` for a class of 30 with four tasks each, solvability checks of the
# tasks to break included, PDFs, HTML and CSV written: the median of three runs per mix, as a
# Markdown table (kept in build-bench/unterricht.md). Threads: as krypto chooses (one per
# core, at most 8).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/abhaengigkeiten.sh bench

cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DKRYPTO_TESTS=OFF \
    -DKRYPTO_GUI=OFF >/dev/null
cmake --build build-bench -j 4 --target krypto
krypto=build-bench/cli/krypto
ordner=$(mktemp -d)
trap 'rm -rf "$ordner"' EXIT

mischungen=(
    "caesar:entschluesseln vigenere:knacken:methode,laenge schluesselwort:knacken:methode rsa:schluessel"
    "caesar:knacken:methode vigenere:knacken:methode schluesselwort:knacken:methode schleppnetz:knacken:methode"
    "caesar:verschluesseln vigenere:entschluesseln schleppnetz:knacken:methode,wort rsa:entschluesseln"
    "caesar:knacken vigenere:knacken schluesselwort:knacken schleppnetz:knacken"
)
{
    echo "krypto aufgaben, 30 Schüler × 4 Aufgaben ($(date -u '+%Y-%m-%d %H:%M UTC'), $(nproc) Kerne)"
    echo
    echo "Last des Rechners vorher: $(cut -d' ' -f1 /proc/loadavg)"
    echo
    echo "| Aufgaben | Sekunden (Median aus 3) | CPU-Sekunden |"
    echo "|---|---:|---:|"
    for mischung in "${mischungen[@]}"; do
        laeufe=()
        for saat in 1 2 3; do
            # shellcheck disable=SC2086
            /usr/bin/time -f '%e %U %S' -o "$ordner/zeit" \
                "$krypto" aufgaben --anzahl 30 --saat "$saat" -o "$ordner/satz" $mischung >/dev/null
            laeufe+=("$(awk '{ printf "%.2f %.2f", $1, $2 + $3 }' "$ordner/zeit")")
        done
        median=$(printf '%s\n' "${laeufe[@]}" | sort -g | sed -n 2p)
        printf '| %s | %s | %s |\n' "$mischung" "${median% *}" "${median#* }"
    done
} | tee build-bench/unterricht.md
