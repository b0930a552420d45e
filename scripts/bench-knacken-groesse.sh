#!/usr/bin/env bash
# Knacken at any size, timed as whole processes the way a user waits for them: `krypto knacke
# auto` and `krypto analyse` on pane-size texts (100,000 letters, 1 MiB, 8 MB) of Caesar,
# Vigenère, Schleppnetz and random capitals, one line of 250 KB, /dev/zero and a pipe; how
# soon a cancelled break returns (bench/AbbruchBench.cpp); the Knacken window on a whole pane
# and its "Abbrechen" (bench/KnackfensterBench.cpp, offscreen); and the median break of short
# texts per method on several threads (knacken_bench --mehrkern). Texts: the kept-back German
# files (analyse/korpus/de-test.txt). Each process row is the median of three runs, its
# memory (maximum resident set, /usr/bin/time) the largest. Prints a Markdown table and keeps
# it in build-bench-groesse/knacken-groesse.md. KRYPTO_BENCH_THREADS: the threads of a break
# (default 4).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/abhaengigkeiten.sh bench
command -v /usr/bin/time >/dev/null || { echo "needs /usr/bin/time (package time)" >&2; exit 2; }

bau=build-bench-groesse
cmake -S . -B "$bau" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKRYPTO_TESTS=OFF >/dev/null
cmake --build "$bau" -j 4 --target krypto knacken_bench abbruch_bench knackfenster_bench >/dev/null
krypto=$bau/cli/krypto
faeden=${KRYPTO_BENCH_THREADS:-4}
ordner=$(mktemp -d)
trap 'rm -rf "$ordner"' EXIT

# The German text: the kept-back files in Windows-1252, jokes apart by their '%' lines.
grep '^/' analyse/korpus/de-test.txt | while read -r datei; do grep -v '^%$' "$datei"; done |
    iconv -f UTF-8 -t WINDOWS-1252//TRANSLIT >"$ordner/basis.txt"
# wiederhole BYTES ZIEL: the text repeated to BYTES bytes.
wiederhole() {
    local n=$1 ziel=$2
    : >"$ziel"
    while [ "$(stat -c %s "$ziel")" -lt "$n" ]; do cat "$ordner/basis.txt" >>"$ziel"; done
    head -c "$n" "$ziel" >"$ziel.tmp" && mv "$ziel.tmp" "$ziel"
}
# buchstaben N ZIEL: the text up to its N-th letter (line ends kept).
buchstaben() {
    LC_ALL=C awk -v n="$1" '{ z = ""; for (i = 1; i <= length($0); i++) { c = substr($0, i, 1);
        z = z c; if (c ~ /[A-Za-z]/ && ++k >= n) { print z; exit } } print z }' \
        "$ordner/gross.txt" >"$2"
}
# zufall N ZIEL: N random capitals (fixed seed), 60 to a line.
zufall() {
    LC_ALL=C awk -v n="$1" 'BEGIN { srand(1); for (i = 1; i <= n; i++) {
        printf "%c", 65 + int(rand() * 26); if (i % 60 == 0) printf "\n" } printf "\n" }' >"$2"
}
wiederhole 8000000 "$ordner/gross.txt"
buchstaben 100000 "$ordner/t100k.txt"
head -c 1048576 "$ordner/gross.txt" >"$ordner/t1m.txt"
cp "$ordner/gross.txt" "$ordner/t8m.txt"
buchstaben 1000000 "$ordner/t1mb.txt"
# One line of 250 KB: line breaks turned into blanks.
head -c 250000 "$ordner/gross.txt" | tr '\r\n' '  ' >"$ordner/zeile.txt"
echo >>"$ordner/zeile.txt"
zufall 4000 "$ordner/z4k.txt"
zufall 100000 "$ordner/z100k.txt"
zufall 1000000 "$ordner/z1m.txt"
for t in t100k t1m t8m t1mb zeile; do
    "$krypto" caesar -c -s 7 "$ordner/$t.txt" "$ordner/c_$t.txt"
    "$krypto" vigenere -c -s GEHEIMNIS "$ordner/$t.txt" "$ordner/v_$t.txt"
    "$krypto" schleppnetz -c -s KORB "$ordner/$t.txt" "$ordner/s_$t.txt"
done

tabelle="$bau/knacken-groesse.md"
{
    echo "Knacken in jeder Größe ($(date -u '+%Y-%m-%d %H:%M UTC'), $(nproc) Kerne," \
        "$faeden Threads je Bruch in den Kurztext-Zeilen)"
    echo
    echo "| Zeile | Ziel | gemessen | |"
    echo "|---|---|---|---|"
} >"$tabelle"
zeile() { echo "| $1 | $2 | $3 | $4 |" | tee -a "$tabelle"; }
# unter WERT GRENZE: ✓ when WERT <= GRENZE.
unter() { awk -v a="$1" -v b="$2" 'BEGIN { print (a <= b) ? "✓" : "✗" }'; }

# prozess NAME [< EINGABE] BEFEHL...: median wall seconds of three runs, largest MiB.
prozess() {
    local name=$1 ein=$2
    shift 2
    local zeiten=() mib=0 k
    for _ in 1 2 3; do
        if [ -n "$ein" ]; then
            /usr/bin/time -f '%e %M' -o "$ordner/zeit" "$@" <"$ein" >/dev/null 2>"$ordner/fehler" || true
        else
            /usr/bin/time -f '%e %M' -o "$ordner/zeit" "$@" >/dev/null 2>"$ordner/fehler" </dev/null || true
        fi
        read -r s k < <(tail -1 "$ordner/zeit")
        zeiten+=("$s")
        k=$((k / 1024))
        [ "$k" -gt "$mib" ] && mib=$k
    done
    local median
    median=$(printf '%s\n' "${zeiten[@]}" | sort -g | sed -n 2p)
    local ok=✓
    [ "$(unter "$median" 2)" = ✓ ] && [ "$mib" -le 300 ] || ok=✗
    zeile "$name" "≤ 2 s, ≤ 300 MiB" "$median s, $mib MiB" "$ok"
}

for t in t100k t1m t8m; do
    for c in c v s; do
        prozess "knacke auto, $c $t" "" "$krypto" knacke auto "$ordner/${c}_$t.txt"
    done
done
for t in z4k z100k z1m; do
    prozess "knacke auto, Zufall $t" "" "$krypto" knacke auto "$ordner/$t.txt"
done
for c in c v s; do
    prozess "knacke auto, eine Zeile 250 KB ($c)" "" "$krypto" knacke auto "$ordner/${c}_zeile.txt"
done
prozess "knacke auto /dev/zero" "" "$krypto" knacke auto /dev/zero
prozess "knacke auto, 8 MB aus einer Pipe" "$ordner/v_t8m.txt" "$krypto" knacke auto
for t in c_t100k v_t1m s_t8m z4k; do
    prozess "analyse $t" "" "$krypto" analyse "$ordner/$t.txt"
done

# analyse at 1,000,000 letters: its own target.
analyse_zeile() {
    local name=$1 datei=$2 zeiten=() s k
    for _ in 1 2 3; do
        /usr/bin/time -f '%e %M' -o "$ordner/zeit" "$krypto" analyse "$datei" >/dev/null
        read -r s k < <(tail -1 "$ordner/zeit")
        zeiten+=("$s")
    done
    local median
    median=$(printf '%s\n' "${zeiten[@]}" | sort -g | sed -n 2p)
    zeile "$name" "≤ 0,2 s" "$median s" "$(unter "$median" 0.2)"
}
analyse_zeile "analyse, 1.000.000 Buchstaben Caesar" "$ordner/c_t1mb.txt"
analyse_zeile "analyse, 1.000.000 Buchstaben Vigenère" "$ordner/v_t1mb.txt"
analyse_zeile "analyse, 1.000.000 Zufallsbuchstaben" "$ordner/z1m.txt"

# Cancel: the longest wait of any method, and no cancelled run "sicher".
for t in v_t100k z100k; do
    "$bau/bench/abbruch_bench" "$ordner/$t.txt" --faeden "$faeden" >"$ordner/abbruch"
    laengste=$(awk '{ if ($2 > m) { m = $2; w = $1 } } END { printf "%.3f s (%s)", m, w }' "$ordner/abbruch")
    wert=$(awk '{ if ($2 > m) m = $2 } END { print m + 0 }' "$ordner/abbruch")
    sicher=$(awk '{ s += $3 } END { print s + 0 }' "$ordner/abbruch")
    ok=$(unter "$wert" 0.2)
    [ "$sicher" -eq 0 ] || ok=✗
    zeile "Abbrechen, $t: bis der Bruch zurückkehrt" "≤ 0,2 s, nie „sicher“" \
        "$laengste, $sicher „sicher“" "$ok"
done

# The window: a whole pane broken, and "Abbrechen".
for t in c_t8m v_t1m s_t8m z1m; do
    /usr/bin/time -f '%e %M' -o "$ordner/zeit" "$bau/bench/knackfenster_bench" "$ordner/$t.txt" \
        >"$ordner/fenster" 2>/dev/null
    s=$(awk '/^sekunden/ { print $2 }' "$ordner/fenster")
    read -r _ k < <(tail -1 "$ordner/zeit")
    k=$((k / 1024))
    ok=$(unter "$s" 2)
    [ "$k" -le 300 ] || ok=✗
    zeile "Fenster: Knacken (erkennen) $t" "≤ 2 s, ≤ 300 MiB (Prozess)" "$s s, $k MiB" "$ok"
done
"$bau/bench/knackfenster_bench" "$ordner/v_t8m.txt" --abbrechen >"$ordner/fenster" 2>/dev/null
w=$(awk '/^sekunden/ { print $2 }' "$ordner/fenster")
f=$(awk '/^faden/ { print $2 }' "$ordner/fenster")
ok=$(unter "$w" 0.2)
grep -q 'Ergebnis: sicher' "$ordner/fenster" && ok=✗
# A run already over when "Abbrechen" came tests nothing.
grep -q '^lief 1' "$ordner/fenster" || ok="✗ (schon fertig)"
zeile "Fenster: Abbrechen, v_t8m (Fenster wartet nicht mehr / Faden zu Ende)" \
    "≤ 0,2 s, nie „sicher“" "$w s / $f s" "$ok"

# Short texts on several threads: the median per method and length.
"$bau/bench/knacken_bench" analyse/korpus --mehrkern ja --faeden "$faeden" --threads 1 \
    --sprache de --faktor "${KRYPTO_BENCH_FAKTOR:-0.3}" >"$ordner/kurz"
awk -F'|' '/^\| / && $2 !~ /Chiffre/ { gsub(/^ +| +$/, "", $2); gsub(/^ +| +$/, "", $4);
    gsub(/^ +| +$/, "", $10); print $2 "|" $4 "|" $10 "|" $7 }' "$ordner/kurz" |
    while IFS='|' read -r chiffre laenge median erreicht; do
        zeile "Median, $chiffre, $laenge Buchstaben, $faeden Threads (exakt $erreicht)" "≤ 0,3 s" \
            "$median s" "$(unter "$median" 0.3)"
    done
echo
echo "Tabelle: $tabelle"
