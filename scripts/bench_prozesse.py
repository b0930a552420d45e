#!/usr/bin/env python3
"""Measures the window in processes of its own: time from launch to the first paint, and the
peak resident set of one cipher command on a freshly loaded pane per text size. Writes the
figures as a Google Benchmark JSON file, so that bench_tabelle.py shows them with the rest."""
import json
import os
import statistics
import subprocess
import sys
import time


def start_ms(programm):
    beginn = time.perf_counter()
    prozess = subprocess.Popen([programm, "--start"], stdout=subprocess.PIPE, text=True)
    zeile = prozess.stdout.readline()
    gezeigt = time.perf_counter()
    prozess.wait()
    if zeile.strip() != "gezeigt" or prozess.returncode != 0:
        sys.exit(f"{programm} --start failed")
    return (gezeigt - beginn) * 1000


def main():
    programm, ausgabe = sys.argv[1], sys.argv[2]
    os.environ.setdefault("QT_QPA_PLATFORM", "offscreen")
    start_ms(programm)  # the first launch also warms the file cache
    laeufe = [start_ms(programm) for _ in range(5)]
    benchmarks = [{"name": "Start/Fenster", "real_time": statistics.median(laeufe),
                   "time_unit": "ms"}]
    for mib in (1, 8):
        kib = int(subprocess.run([programm, f"--spitze={mib}"], check=True, capture_output=True,
                                 text=True).stdout.strip())
        benchmarks.append({"name": f"Spitze/{mib}MiB", "spitze_mib": kib / 1024,
                           "text_mib": mib})
    with open(ausgabe, "w", encoding="utf-8") as datei:
        json.dump({"benchmarks": benchmarks}, datei)


if __name__ == "__main__":
    main()
