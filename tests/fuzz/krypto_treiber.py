#!/usr/bin/env python3
"""Random driver of the real krypto process: arguments and standard input drawn at random
from what krypto reads (commands, options, keys, file names of every kind, bytes, numbers,
UTF-8, long lines), run in a scratch folder, now and then interrupted by a signal.

A finding is: an exit by any other signal than the one sent, a status other than 0, 1 or 2,
a run longer than the limit, a message on standard error not in krypto's form, a temporary
file left behind, or an old output file changed by a run that failed.

    krypto_treiber.py KRYPTO SEKUNDEN [SAAT]
"""
import os
import random
import signal
import subprocess
import sys
import tempfile
import time

BEFEHLE = ["caesar", "schluesselwort", "vigenere", "schleppnetz", "rsa", "rsa-schluessel",
           "analyse", "knacke", "caeser", "", "-h", "--help", "--version"]
OPTIONEN = ["-c", "-d", "-cd", "-s", "-s3", "-cs", "-ds53,299", "--schluessel", "--schluessel=",
            "--schluessel=5,299", "--utf8", "--lf", "--lf=1", "-h", "--help", "--", "-", "-x",
            "--json", "--sprache", "--sprache=de", "--sprache=fr", "auto", "vigenere", "-5",
            "13,23", "5", "0x10", "$FF", " 3", "3 ", "Schlüssel", "Ä", "\u00e9\u20ac"]
DATEIEN = ["ein.txt", "aus.txt", "nurlesbar.txt", "ordner", "fehlt/x.txt", "verweis.txt",
           "kaputt.txt", "/dev/null", "/dev/full", "/dev/stdout", "/proc/self/fd/1", "aus.txt",
           ".aus.txt.~abcdef", "-", "lang" * 80 + ".txt"]


def zufallstext(r):
    art = r.randrange(8)
    if art == 0:
        return bytes(r.randrange(256) for _ in range(r.randrange(2000)))
    if art == 1:
        return "\n".join(str(r.randrange(-500, 70000)) for _ in range(r.randrange(300))).encode()
    if art == 2:
        return ("Grüße aus Köln € 😀 " * r.randrange(200)).encode()
    if art == 3:
        return b"0" * r.randrange(3 << 20) + b"65\n13\n"
    if art == 4:
        return bytes(r.choice(b" 0123456789x$-+\r\n") for _ in range(r.randrange(5000)))
    if art == 5:
        return b"a" * r.randrange(3 << 20) + b"\xc3\xa4" + bytes([r.randrange(256)])
    if art == 6:
        return b"\r\n".join(b"Heute Abend am Bahnhof %d" % i for i in range(r.randrange(500)))
    return b""


def argumente(r):
    args = [r.choice(BEFEHLE)] if r.random() < 0.95 else []
    for _ in range(r.randrange(7)):
        wahl = r.random()
        if wahl < 0.55:
            args.append(r.choice(OPTIONEN))
        elif wahl < 0.9:
            args.append(r.choice(DATEIEN))
        else:
            args.append("".join(chr(r.randrange(1, 0x250)) for _ in range(r.randrange(12))))
    return [a for a in args if "\0" not in a]


def ordner_anlegen(pfad, r):
    with open(os.path.join(pfad, "ein.txt"), "wb") as f:
        f.write(zufallstext(r))
    with open(os.path.join(pfad, "aus.txt"), "wb") as f:
        f.write(b"alt")
    with open(os.path.join(pfad, "nurlesbar.txt"), "wb") as f:
        f.write(b"alt")
    os.chmod(os.path.join(pfad, "nurlesbar.txt"), 0o444)
    with open(os.path.join(pfad, "kaputt.txt"), "wb") as f:
        f.write(b"\xff\xfe\x00" * 100)
    os.mkdir(os.path.join(pfad, "ordner"))
    os.symlink("ein.txt", os.path.join(pfad, "verweis.txt"))


def inhalt(pfad):
    bild = {}
    for name in os.listdir(pfad):
        voll = os.path.join(pfad, name)
        if os.path.isfile(voll) and not os.path.islink(voll):
            with open(voll, "rb") as f:
                bild[name] = f.read()
    return bild


def ein_lauf(krypto, r, lauf):
    with tempfile.TemporaryDirectory(prefix="krypto-treiber-") as pfad:
        ordner_anlegen(pfad, r)
        vorher = inhalt(pfad)
        args = argumente(r)
        eingabe = zufallstext(r)
        stdin_art = r.random()
        signal_senden = r.random() < 0.15
        prozess = subprocess.Popen(
            [krypto] + args, cwd=pfad,
            stdin=subprocess.DEVNULL if stdin_art < 0.05 else subprocess.PIPE,
            stdout=subprocess.PIPE, stderr=subprocess.PIPE,
            preexec_fn=lambda: [signal.signal(s, signal.SIG_DFL)
                                for s in (signal.SIGINT, signal.SIGTERM, signal.SIGHUP,
                                          signal.SIGPIPE)])
        gesendet = None
        try:
            if signal_senden:
                gesendet = r.choice([signal.SIGINT, signal.SIGTERM, signal.SIGHUP, signal.SIGPIPE])
                if prozess.stdin:
                    try:
                        prozess.stdin.write(eingabe[: len(eingabe) // 2])
                        prozess.stdin.flush()
                    except BrokenPipeError:
                        pass
                time.sleep(r.random() * 0.05)
                prozess.send_signal(gesendet)
                aus, fehler = prozess.communicate(timeout=20)
            else:
                aus, fehler = prozess.communicate(
                    input=eingabe if prozess.stdin else None, timeout=20)
        except subprocess.TimeoutExpired:
            prozess.kill()
            prozess.communicate()
            # Reading its own output pipe waits for a writer, as cat /dev/stdout does.
            # And a device without end, streamed, has no end.
            if "/dev/stdout" in args or "/proc/self/fd/1" in args or "/dev/full" in args:
                return None
            return f"Lauf {lauf}: hängt: {args!r}"
        status = prozess.returncode
        if status < 0:
            if -status != gesendet:
                return f"Lauf {lauf}: Signal {-status}: {args!r}"
        elif status not in (0, 1, 2):
            return f"Lauf {lauf}: Status {status}: {args!r}"
        if status > 0:
            # A message may quote what it was given, control characters and all.
            if not fehler.startswith(b"krypto: ") or not fehler.endswith(b"\n"):
                return f"Lauf {lauf}: Meldung {fehler[:80]!r}: {args!r}"
            if len(fehler) > 4096:
                return f"Lauf {lauf}: Meldung von {len(fehler)} Bytes: {args!r}"
        nachher = inhalt(pfad)
        uebrig = [n for n in nachher
                  if n.startswith(".") and ".~" in n and n not in vorher and n not in args]
        if uebrig:
            return f"Lauf {lauf}: übrig {uebrig}: {args!r}"
        if status != 0:
            for name, bytes_ in vorher.items():
                if nachher.get(name) != bytes_:
                    return f"Lauf {lauf}: {name} verändert nach Status {status}: {args!r}"
    return None


def main():
    krypto, sekunden = sys.argv[1], float(sys.argv[2])
    saat = int(sys.argv[3]) if len(sys.argv) > 3 else 20261225
    r = random.Random(saat)
    ende = time.monotonic() + sekunden
    laeufe = 0
    befunde = []
    while time.monotonic() < ende:
        laeufe += 1
        befund = ein_lauf(krypto, r, laeufe)
        if befund:
            befunde.append(befund)
            print(befund, flush=True)
    print(f"{laeufe} Läufe in {sekunden:.0f} s, {len(befunde)} Befunde")
    return 1 if befunde else 0


if __name__ == "__main__":
    sys.exit(main())
