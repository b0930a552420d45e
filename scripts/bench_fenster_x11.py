#!/usr/bin/env python3
"""Times a cipher command on a full pane as a user waits for it: the real program in a real
window under Xvfb with a window manager, the command chosen through its menu by keys, from the
Return that confirms the prompt until the target pane shows its new text on the X server.

The pane is read back from the server (xwd of the main window) every few milliseconds, so the
figure includes everything the user waits for: the prompt closing, the command, the pane taking
the result, the layout of the visible lines and the paint. Writes the figures as a Google
Benchmark JSON file for bench_tabelle.py.

    bench_fenster_x11.py PROGRAMM TEXTDATEI AUSGABE.json [LAEUFE]"""
import json
import os
import shutil
import statistics
import struct
import subprocess
import sys
import tempfile
import time

# Menu paths by keys from F10: Right opens "Symmetrisch" on "Monoalphabetisch"; Down moves to
# "Polyalphabetisch"; Right opens its submenu on "Vigenére"; Down moves to "Schleppnetz"; Right
# opens the directions on "Chiffrieren"; Down moves to "Dechiffrieren".
BEFEHLE = [
    # name, keys after F10, the prompt's caption, the pane that changes
    ("ChiffriereVigenere", ["Right", "Down", "Right", "Right"], "Chiffrieren Vigenére-Methode",
     "rechts"),
    ("ChiffriereSchleppnetz", ["Right", "Down", "Right", "Down", "Right"],
     "Chiffrieren Schleppnetz-Methode", "rechts"),
    ("DechiffriereSchleppnetz", ["Right", "Down", "Right", "Down", "Right", "Down"],
     "Dechiffrieren Schleppnetz-Methode", "links"),
]


def xdotool(*argumente, umgebung):
    return subprocess.run(["xdotool", *argumente], env=umgebung, check=True,
                          capture_output=True, text=True).stdout.strip()


def lage(fenster, umgebung):
    """The window's place on the screen: x, y, width, height."""
    info = subprocess.run(["xwininfo", "-id", fenster], env=umgebung, check=True,
                          capture_output=True, text=True).stdout
    werte = {}
    for zeile in info.splitlines():
        schluessel, _, wert = zeile.strip().partition(":")
        werte[schluessel] = wert.strip()
    return (int(werte["Absolute upper-left X"]), int(werte["Absolute upper-left Y"]),
            int(werte["Width"]), int(werte["Height"]))


def bild(fenster, umgebung, ort):
    """What the screen shows where the window is, as (width, height, bytes per line, pixels):
    read from the root window, so a prompt over it counts as the user sees it (a window's own
    contents may come from its backing store, without the prompt)."""
    roh = subprocess.run(["xwd", "-silent", "-root"], env=umgebung, check=True,
                         capture_output=True).stdout
    kopf = struct.unpack(">25I", roh[:100])
    kopfgroesse, bits, zeilenbytes, farben = kopf[0], kopf[11], kopf[12], kopf[19]
    anfang = kopfgroesse + farben * 12
    tiefe = bits // 8  # Xvfb's root at depth 24 comes packed, three bytes a pixel
    x, y, breite, hoehe = ort
    pixel = b"".join(roh[anfang + (y + zeile) * zeilenbytes + x * tiefe:
                         anfang + (y + zeile) * zeilenbytes + (x + breite) * tiefe]
                     for zeile in range(hoehe))
    return breite, hoehe, breite * tiefe, pixel


def bis_zur_ruhe(fenster, umgebung, ort, beginn, geaendert, ruhe=1.5):
    """Milliseconds from `beginn` to the first look of the window that it then keeps for
    `ruhe` seconds: the closing prompt, the busy cursor's end and a pane painted in stages all
    count, as the user waits for them. A blinking caret gives two looks that alternate; both
    count as the one it keeps. Only looks in which `geaendert` sees the new text count: a
    long command keeps the old look for a while."""
    bilder = []  # (time, pixels)
    while True:
        pixel = bild(fenster, umgebung, ort)[3]
        jetzt = time.perf_counter()
        if not geaendert(pixel):
            bilder.clear()
        elif not bilder or bilder[-1][1] != pixel:
            bilder.append((jetzt, pixel))
        if not bilder:
            if jetzt - beginn > 60:
                sys.exit("the pane did not change within 60 s")
            continue
        juengste = {p for t, p in bilder if t >= jetzt - ruhe} | {bilder[-1][1]}
        # the look before the window of `ruhe` seconds is also still shown in it
        vor = [p for t, p in bilder if t < jetzt - ruhe]
        if vor:
            juengste.add(vor[-1])
        if jetzt - bilder[0][0] >= ruhe and len(juengste) <= 2:
            erstes = next(t for t, p in bilder if p in juengste)
            return (erstes - beginn) * 1000
        if jetzt - beginn > 60:
            sys.exit("the window did not settle within 60 s")


def ausschnitt(aufnahme, seite):
    """The first lines of a pane, which no prompt covers."""
    breite, hoehe, zeilenbytes, pixel = aufnahme
    tiefe = zeilenbytes // breite
    links, rechts = (0.05, 0.45) if seite == "links" else (0.55, 0.95)
    return tiefe, b"".join(pixel[y * zeilenbytes + int(breite * links) * tiefe:
                                 y * zeilenbytes + int(breite * rechts) * tiefe]
                           for y in range(int(hoehe * 0.16), int(hoehe * 0.23)))


def unterschied(a, b):
    """How many pixels differ: a caret's blink changes a dozen, new text thousands."""
    (tiefe, a), (_, b) = a, b
    return sum(1 for i in range(0, len(a), tiefe) if a[i:i + tiefe] != b[i:i + tiefe])


def warte_auf_fenster(name, umgebung, frist=30):
    ende = time.monotonic() + frist
    while time.monotonic() < ende:
        gefunden = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", name],
                                  env=umgebung, capture_output=True, text=True).stdout.split()
        if gefunden:
            return gefunden[-1]
        time.sleep(0.02)
    sys.exit(f"no window '{name}' within {frist} s")


def ein_lauf(programm, textdatei, umgebung, ordner):
    # The file dialogs watch the working folder; a busy one (/tmp) would cost the window time.
    prozess = subprocess.Popen([os.path.abspath(programm), os.path.abspath(textdatei)],
                               env=umgebung, cwd=ordner,
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        fenster = warte_auf_fenster("^Kryptographie$", umgebung)
        time.sleep(1.0)  # the loaded text painted, the window manager done
        ort = lage(fenster, umgebung)
        zeiten = {}
        for name, tasten, titel, seite in BEFEHLE:
            xdotool("windowactivate", "--sync", fenster, umgebung=umgebung)
            xdotool("key", "F10", *tasten, "Return", umgebung=umgebung)
            warte_auf_fenster("^" + titel, umgebung)
            if seite == "links":
                # Another key than the one that encrypted, so that the Klartext pane changes.
                xdotool("key", "ctrl+a", umgebung=umgebung)
                xdotool("type", "Anders", umgebung=umgebung)
            time.sleep(0.3)
            aufnahme = bild(fenster, umgebung, ort)
            vorher = ausschnitt(aufnahme, seite)
            beginn = time.perf_counter()
            xdotool("key", "Return", umgebung=umgebung)
            zeiten[name] = bis_zur_ruhe(
                fenster, umgebung, ort, beginn,
                lambda pixel: unterschied(ausschnitt(aufnahme[:3] + (pixel,), seite), vorher) > 150)
            print(f"{name}: {zeiten[name]:.0f} ms", file=sys.stderr)
            time.sleep(0.5)
        return zeiten
    finally:
        prozess.kill()
        prozess.wait()


def main():
    programm, textdatei, ausgabe = sys.argv[1:4]
    laeufe = int(sys.argv[4]) if len(sys.argv) > 4 else 3
    for werkzeug in ("Xvfb", "openbox", "xdotool", "xwd"):
        if not shutil.which(werkzeug):
            sys.exit(f"{werkzeug} is missing (scripts/abhaengigkeiten.sh bench)")
    nummer = 100 + os.getpid() % 400
    umgebung = dict(os.environ, DISPLAY=f":{nummer}", QT_QPA_PLATFORM="xcb")
    umgebung.pop("QT_SCALE_FACTOR", None)
    laufordner = tempfile.mkdtemp(prefix="krypto-x11-")
    umgebung["XDG_RUNTIME_DIR"] = laufordner
    os.chmod(laufordner, 0o700)
    server = subprocess.Popen(["Xvfb", f":{nummer}", "-screen", "0", "1920x1080x24",
                               "-nolisten", "tcp"], stdout=subprocess.DEVNULL,
                              stderr=subprocess.DEVNULL)
    time.sleep(1.0)
    verwalter = subprocess.Popen(["openbox"], env=umgebung, stdout=subprocess.DEVNULL,
                                 stderr=subprocess.DEVNULL)
    time.sleep(0.5)
    try:
        alle = [ein_lauf(programm, textdatei, umgebung, laufordner) for _ in range(laeufe)]
    finally:
        verwalter.kill()
        server.kill()
        shutil.rmtree(laufordner, ignore_errors=True)
    benchmarks = [{"name": f"X11/{name}/8MiB", "real_time": statistics.median(
        lauf[name] for lauf in alle), "time_unit": "ms"} for name, *_ in BEFEHLE]
    with open(ausgabe, "w", encoding="utf-8") as datei:
        json.dump({"benchmarks": benchmarks}, datei)


if __name__ == "__main__":
    main()
