#!/usr/bin/env python3
"""Prints Google Benchmark JSON results as one table of figures and ratios to their baselines."""
import json
import re
import sys

# (pattern on the name, baseline name with {size} for the row's size, target ratio)
# The first matching row decides.
BASISLINIEN = [
    # A cipher against the file work of a command on the same text (read the file into lines,
    # write them back): what a user of a whole command waits for besides the cipher.
    (r"^(Chiffriere|Dechiffriere)(Caesar|Schluesselalphabet|Vigenere|Schleppnetz)/",
     "Datei/{size}", 1.0),
    # The cost per character does not depend on the exponent.
    (r"^ChiffriereMitRSA/1MiB/e31bit$", "ChiffriereMitRSA/1MiB/e5", 1.5),
    (r"^DechiffriereMitRSA/1MiB/d31bit$", "DechiffriereMitRSA/1MiB/d53", 1.5),
    # Its result is four to five times the text, which a command would write.
    (r"^ChiffriereMitRSA/", "Datei/1MiB", 4.0),
    (r"^DechiffriereMitRSA/", "Identitaet/1MiB", None),
    (r"^Identitaet/", "Kopie/{size}", None),
    (r"^Datei/", "Kopie/{size}", None),
    # The window: a load or a command against a plain editor taking the same result.
    (r"^Fenster/((Laden|Chiffriere|Dechiffriere)\w*/\w+)$", r"Fenster/SetPlainText/\1", 1.3),
    # A result too large for the pane is refused before the work that it could not show.
    (r"^Fenster/Abgelehnt/\w+/(\w+)$", r"Fenster/ChiffriereCaesar/\1", 1.0),
]

# A second yardstick for some rows: (pattern, other row, target ratio). A command on a pane
# should cost no more than twice what loading the same text does.
ZWEITE_BASIS = [
    (r"^Fenster/(Chiffriere|Dechiffriere)\w*/1MiB$", "Fenster/Laden/1MiB", 2.0),
]

# Absolute limits in ms: (pattern, limit).
GRENZEN = [
    (r"^Fenster/DechiffriereMitRSA/1MiB$", 100.0),
    (r"^Fenster/(Chiffriere|Dechiffriere)\w*/1MiB$", 150.0),
    (r"^Fenster/(Chiffriere|Dechiffriere)\w*/8MiB$", 1000.0),
    (r"^Fenster/Laden/8MiB$", 400.0),
    (r"^Fenster/\w+/Wort1MiB$", 1000.0),
    (r"^Fenster/Laden/Zeilen1M$", 500.0),
    # A key, a jump to the end and a page up right after loading: what a user sees at once.
    (r"^Fenster/Tippen/", 100.0),
    (r"^Start/", 500.0),
    # The real window under X with a window manager, from the prompt's OK to the painted pane.
    (r"^X11/", 1000.0),
]

# Peak resident set of one command on a full (8 MiB) pane, against the text's size; a small
# pane's figure is mostly the toolkit's own.
SPITZE_ZIEL = {"Spitze/8MiB": 40.0}


def name_ohne_zusatz(name):
    # Google Benchmark appends settings such as /min_time:0.500 to the name.
    return re.sub(r"/(min_time|iterations|repeats|real_time)(:[^/]*)?", "", name)


def groesse(name):
    treffer = re.search(r"/(\d+MiB)", name)
    return treffer.group(1) if treffer else ""


def basislinie(name):
    for muster, basis, ziel in BASISLINIEN:
        treffer = re.search(muster, name)
        if treffer:
            return treffer.expand(basis.format(size=groesse(name))), ziel
    return None, None


def grenze(name):
    for muster, wert in GRENZEN:
        if re.search(muster, name):
            return wert
    return None


def main():
    zeilen = []
    zeiten = {}
    fehler = []
    for pfad in sys.argv[1:]:
        with open(pfad, encoding="utf-8") as datei:
            daten = json.load(datei)
        for lauf in daten["benchmarks"]:
            if lauf.get("run_type", "iteration") != "iteration":
                continue
            name = name_ohne_zusatz(lauf["name"])
            if lauf.get("error_occurred"):
                fehler.append(f"{name}: {lauf.get('error_message', '')}")
                continue
            if "spitze_mib" in lauf:
                zeilen.append((name, None, lauf))
                continue
            faktor = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[lauf.get("time_unit", "ns")]
            ms = lauf["real_time"] * faktor
            zeiten[name] = ms
            zeilen.append((name, ms, lauf))

    breite = max([len(z[0]) for z in zeilen] + [9])
    print(f"{'benchmark':<{breite}}  {'ms/iter':>10}  {'MiB/s':>9}  {'baseline':<28} {'ratio':>7}"
          "  target")
    ueber = 0
    for name, ms, lauf in zeilen:
        if ms is None:
            spitze, text = lauf["spitze_mib"], lauf["text_mib"]
            wert = spitze / text
            ziel = SPITZE_ZIEL.get(name)
            marke = "peak RSS"
            if ziel is not None:
                bestanden = wert <= ziel
                ueber += not bestanden
                marke = f"<= {ziel:g}x {'PASS' if bestanden else 'over'} (peak RSS)"
            print(f"{name:<{breite}}  {spitze:7.1f}MiB  {'':9}  {'text ' + str(text) + ' MiB':<28}"
                  f" {wert:6.2f}x  {marke}")
            continue
        basis, ziel = basislinie(name)
        verhaeltnis = ""
        marken = []
        if basis is not None and basis in zeiten:
            wert = ms / zeiten[basis]
            verhaeltnis = f"{wert:6.2f}x"
            if ziel is not None:
                bestanden = wert <= ziel
                ueber += not bestanden
                marken.append(f"<= {ziel:g}x {'PASS' if bestanden else 'over'}")
        else:
            basis = ""
        for muster, andere, zweites_ziel in ZWEITE_BASIS:
            if re.search(muster, name) and andere in zeiten:
                wert = ms / zeiten[andere]
                bestanden = wert <= zweites_ziel
                ueber += not bestanden
                marken.append(f"<= {zweites_ziel:g}x {andere.split('/')[1]} "
                              f"({wert:.2f}x) {'PASS' if bestanden else 'over'}")
        limit = grenze(name)
        if limit is not None:
            bestanden = ms <= limit
            ueber += not bestanden
            marken.append(f"< {limit:g} ms {'PASS' if bestanden else 'over'}")
        mib_s = lauf.get("bytes_per_second", 0.0) / (1024 * 1024)
        durchsatz = f"{mib_s:9.1f}" if mib_s else f"{'':9}"
        print(f"{name:<{breite}}  {ms:10.3f}  {durchsatz}  {basis:<28} {verhaeltnis:>7}  "
              + ", ".join(marken))
    for meldung in fehler:
        print(f"failed: {meldung}")
    if ueber:
        print(f"\n{ueber} figure(s) over target")


if __name__ == "__main__":
    main()
