#!/usr/bin/env python3
"""Prints a Google Benchmark JSON result as a table of figures and ratios to their baselines."""
import json
import re
import sys

# (pattern on the name, baseline name with {size} for the row's size, target ratio)
# The first matching row decides.
BASISLINIEN = [
    (r"^(Chiffriere|Dechiffriere)Caesar/", "Identitaet/{size}", 1.5),
    (r"^(Chiffriere|Dechiffriere)Schluesselalphabet/", "Identitaet/{size}", 1.5),
    (r"^(Chiffriere|Dechiffriere)(Vigenere|Schleppnetz)/", "Identitaet/{size}", 2.0),
    (r"^(Chiffriere|Dechiffriere)MitRSA/", "Identitaet/1MiB", None),
    (r"^Identitaet/", "Kopie/{size}", 4.0),
]


def name_ohne_zusatz(name):
    # Google Benchmark appends settings such as /min_time:0.500 to the name.
    return re.sub(r"/(min_time|iterations|repeats):[^/]*", "", name)


def basislinie(name):
    for muster, basis, ziel in BASISLINIEN:
        if re.search(muster, name):
            groesse = name.split("/", 1)[1] if "/" in name else ""
            return basis.format(size=groesse), ziel
    return None, None


def main():
    with open(sys.argv[1], encoding="utf-8") as datei:
        daten = json.load(datei)
    zeilen = []
    zeiten = {}
    for lauf in daten["benchmarks"]:
        if lauf.get("run_type", "iteration") != "iteration" or lauf.get("error_occurred"):
            continue
        name = name_ohne_zusatz(lauf["name"])
        faktor = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[lauf.get("time_unit", "ns")]
        ms = lauf["real_time"] * faktor
        zeiten[name] = ms
        mib_s = lauf.get("bytes_per_second", 0.0) / (1024 * 1024)
        zeilen.append((name, ms, mib_s))

    breite = max([len(z[0]) for z in zeilen] + [9])
    print(f"{'benchmark':<{breite}}  {'ms/iter':>10}  {'MiB/s':>9}  {'baseline':<16} {'ratio':>7}  target")
    ueber = 0
    for name, ms, mib_s in zeilen:
        basis, ziel = basislinie(name)
        verhaeltnis = ""
        marke = ""
        if basis is not None and basis in zeiten:
            wert = ms / zeiten[basis]
            verhaeltnis = f"{wert:6.2f}x"
            if ziel is not None:
                bestanden = wert <= ziel
                ueber += not bestanden
                marke = f"<= {ziel:g}x {'PASS' if bestanden else 'over'}"
        else:
            basis = ""
        durchsatz = f"{mib_s:9.1f}" if mib_s else f"{'':9}"
        print(f"{name:<{breite}}  {ms:10.3f}  {durchsatz}  {basis:<16} {verhaeltnis:>7}  {marke}")
    if ueber:
        print(f"\n{ueber} figure(s) over target")


if __name__ == "__main__":
    main()
