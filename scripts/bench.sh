#!/usr/bin/env bash
# Builds the benchmarks in Release, runs them and prints each figure next to its baseline.
# Extra arguments go to both benchmark binaries (e.g. --benchmark_filter=1MiB);
# KRYPTO_BENCH_GUI=OFF leaves out the window (gui_bench and the process measurements).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/abhaengigkeiten.sh bench

gui=${KRYPTO_BENCH_GUI:-ON}
cmake --preset bench -DKRYPTO_GUI="$gui"
ziele=(engine_bench)
[ "$gui" = ON ] && ziele+=(gui_bench Kryptographie textdatei_erzeugen)
cmake --build --preset bench -j 4 --target "${ziele[@]}"

ergebnisse=(build-bench/engine_bench.json)
build-bench/bench/engine_bench --benchmark_format=json --benchmark_out_format=json \
    --benchmark_out=build-bench/engine_bench.json "$@" >/dev/null
if [ "$gui" = ON ]; then
    export QT_QPA_PLATFORM=offscreen
    build-bench/bench/gui_bench --benchmark_format=json --benchmark_out_format=json \
        --benchmark_out=build-bench/gui_bench.json "$@" >/dev/null 2>&1
    python3 scripts/bench_prozesse.py build-bench/bench/gui_bench build-bench/prozesse.json
    ergebnisse+=(build-bench/gui_bench.json build-bench/prozesse.json)
    # As a user waits for it: the real window under Xvfb with openbox, a full pane.
    text=build-bench/x11-8MiB.txt
    build-bench/bench/textdatei_erzeugen $((9 << 20)) "$text.roh"
    python3 - "$text.roh" "$text" <<'PY'
import sys
# Cut at a line so that the file fills 98% of 8 MiB, as the window benchmark's texts do: a
# result adds a line break at each wrap, and the full pane must still take it.
daten = open(sys.argv[1], "rb").read()
grenze = 8 * 1024 * 1024 // 50 * 49
open(sys.argv[2], "wb").write(daten[:daten.rfind(b"\r\n", 0, grenze) + 2])
PY
    python3 scripts/bench_fenster_x11.py build-bench/app/Kryptographie "$text" build-bench/x11.json
    ergebnisse+=(build-bench/x11.json)
fi
python3 scripts/bench_tabelle.py "${ergebnisse[@]}"
