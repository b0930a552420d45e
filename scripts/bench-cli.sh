#!/usr/bin/env bash
# Measures krypto as a whole process against the tools one would pick instead, on the same
# generated text file in the same run: cp of the file (the floor), tr for Caesar, krypto for
# every cipher both ways with its output in a file on the same disk; then a 1 GiB text for
# one letter cipher, to show that memory stays flat. Each time is the best of five runs,
# each peak memory (maximum resident set, from /usr/bin/time) the largest of them.
# KRYPTO_BENCH_MIB sets the size of the text (default 64), KRYPTO_BENCH_GROSS=0 leaves out
# the 1 GiB rows.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/abhaengigkeiten.sh bench
command -v /usr/bin/time >/dev/null || { echo "needs /usr/bin/time (package time)" >&2; exit 2; }

cmake --preset bench >/dev/null
cmake --build --preset bench -j 4 --target krypto textdatei_erzeugen >/dev/null
krypto=build-bench/cli/krypto
ordner=build-bench/bench-cli
mkdir -p "$ordner"
trap 'rm -rf "$ordner"' EXIT

mib=${KRYPTO_BENCH_MIB:-64}
text="$ordner/text.txt"
build-bench/bench/textdatei_erzeugen $((mib << 20)) "$text"

# messe AUSGABE BEFEHL...: sets zeit (seconds, best of five) and speicher (MiB, largest).
# AUSGABE is removed before each run, so that no run pays for dropping the file of the run
# before (cp's truncation as much as krypto's rename over it). With ein and aus set, each
# run reads $ein as standard input and writes $aus as standard output.
ein="" aus=""
messe() {
    local bestes="" groesstes=0 anfang ende dauer kib ausgabe=$1
    shift
    for _ in 1 2 3 4 5; do
        rm -f "$ausgabe"
        anfang=$(date +%s%N)
        if [ -n "$ein" ]; then
            /usr/bin/time -f %M -o "$ordner/rss" "$@" <"$ein" >"$aus"
        else
            /usr/bin/time -f %M -o "$ordner/rss" "$@"
        fi
        ende=$(date +%s%N)
        dauer=$(( ende - anfang ))
        kib=$(tail -n 1 "$ordner/rss")
        [ -z "$bestes" ] || [ "$dauer" -lt "$bestes" ] && bestes=$dauer
        [ "$kib" -gt "$groesstes" ] && groesstes=$kib
    done
    zeit=$(awk -v ns="$bestes" 'BEGIN { printf "%.3f", ns / 1e9 }')
    speicher=$(awk -v kib="$groesstes" 'BEGIN { printf "%.1f", kib / 1024 }')
}

zeilen=()
# zeile MESSUNG BEZUGSNAME BEZUGSZEIT ZIEL(ratio bound, or -) STRENG(1: below, 0: at most)
zeile() {
    local verhaeltnis ergebnis="" speicherziel=""
    verhaeltnis=$(awk -v a="$zeit" -v b="$3" 'BEGIN { printf "%.2f", a / b }')
    if [ "$4" != - ]; then
        if awk -v v="$verhaeltnis" -v z="$4" -v s="$5" 'BEGIN { exit !(s ? v < z : v <= z) }'; then
            ergebnis="ok"
        else
            ergebnis="ÜBER ZIEL"
        fi
        [ "$5" = 1 ] && ergebnis="< $4: $ergebnis" || ergebnis="<= $4: $ergebnis"
    fi
    awk -v m="$speicher" 'BEGIN { exit !(m < 64) }' && speicherziel="ok" || speicherziel="ÜBER 64 MiB"
    zeilen+=("$(printf '%-30s %8s %7s  %-14s %-18s %8s  %s' "$1" "$zeit" "$verhaeltnis" "$2" \
        "$ergebnis" "$speicher" "$speicherziel")")
}

messe "$ordner/kopie.txt" cp --reflink=never "$text" "$ordner/kopie.txt"
cp_zeit=$zeit
zeile "cp (Boden)" cp "$cp_zeit" - 0
ein=$text aus=$ordner/tr.txt messe "$ordner/tr.txt" tr 'A-Za-z' 'D-ZA-Cd-za-c'
tr_zeit=$zeit
zeile "tr (Cäsar-Anker)" cp "$cp_zeit" - 0

for verfahren in "caesar 3" "schluesselwort Geheimnisvolle" "vigenere Geheimnisvolle" \
    "schleppnetz Geheimnisvolle"; do
    set -- $verfahren
    for richtung in c d; do
        messe "$ordner/aus.txt" "$krypto" "$1" -"$richtung" -s "$2" "$text" "$ordner/aus.txt"
        case $1 in
        caesar | schluesselwort) zeile "krypto $1 -$richtung" tr "$tr_zeit" 1.0 1 ;;
        *) zeile "krypto $1 -$richtung" cp "$cp_zeit" 3 0 ;;
        esac
    done
done

zahlen="$ordner/zahlen.txt"
messe "$zahlen" "$krypto" rsa -c -s 5,299 "$text" "$zahlen"
zeile "krypto rsa -c" cp "$cp_zeit" 10 0
messe "$ordner/kopie.txt" cp --reflink=never "$zahlen" "$ordner/kopie.txt"
cp_zahlen=$zeit
zeile "cp der Zahlen ($(( $(stat -c %s "$zahlen") >> 20 )) MiB)" cp "$cp_zeit" - 0
messe "$ordner/aus.txt" "$krypto" rsa -d -s 53,299 "$zahlen" "$ordner/aus.txt"
zeile "krypto rsa -d" "cp der Zahlen" "$cp_zahlen" 15 0
cmp -s <(tr -d '\r' <"$ordner/aus.txt") <(tr -d '\r' <"$text") || echo "rsa -d did not give the text back" >&2
rm -f "$zahlen"

if [ "${KRYPTO_BENCH_GROSS:-1}" = 1 ]; then
    gross="$ordner/gross.txt"
    for _ in $(seq $(( 1024 / mib ))); do cat "$text"; done >"$gross"
    messe "$ordner/kopie.txt" cp --reflink=never "$gross" "$ordner/kopie.txt"
    cp_gross=$zeit
    zeile "cp 1 GiB" cp "$cp_zeit" - 0
    ein=$gross aus=$ordner/tr.txt messe "$ordner/tr.txt" tr 'A-Za-z' 'D-ZA-Cd-za-c'
    tr_gross=$zeit
    zeile "tr 1 GiB" "cp 1 GiB" "$cp_gross" - 0
    messe "$ordner/aus.txt" "$krypto" vigenere -c -s Geheimnisvolle "$gross" "$ordner/aus.txt"
    zeile "krypto vigenere -c 1 GiB" "cp 1 GiB" "$cp_gross" 3 0
    messe "$ordner/aus.txt" "$krypto" caesar -c -s 3 "$gross" "$ordner/aus.txt"
    zeile "krypto caesar -c 1 GiB" "tr 1 GiB" "$tr_gross" 1.0 1
fi

echo "Text: $(( $(stat -c %s "$text") >> 20 )) MiB, $(wc -l <"$text") Zeilen; $(nproc) Kerne"
printf '%-30s %8s %7s  %-14s %-18s %8s  %s\n' Messung "Zeit/s" Faktor Bezug Ziel "Spitze/MiB" "< 64 MiB"
printf '%s\n' "${zeilen[@]}"
