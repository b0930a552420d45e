#!/usr/bin/env bash
# Screenshots of the window as a German keyboard user meets it, on a virtual screen: a menu
# with its access keys, Qt's file dialog, the panes' context menu, the manual and the box
# "Über Kryptographie". The program is driven by key presses and clicks from outside
# (xdotool), as a person would drive it.
#
#   bash scripts/bildschirmfotos.sh [ZIELORDNER]     default: build/bildschirmfotos
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/bildschirmfotos-gemeinsam.sh
FotosVorbereiten "${1:-}"

# The window reads Windows-1252, as it saves.
printf 'VENI, VIDI, VICI.\r\nDieser Text kam über die Befehlszeile herein.\r\n' |
    iconv -f UTF-8 -t WINDOWS-1252 >"$arbeit/beispiel.txt"
printf 'x\n' >"$arbeit/notizen.txt"

FotosAufnehmen <<'ABLAUF'
starte beispiel.txt
hauptfenster=$(fenster 'Kryptographie$')
fokus "$hauptfenster"
eval "$(xdotool getwindowgeometry --shell "$hauptfenster")"

# "Symmetrisch" opened with Alt+S, then the submenu of its first entry.
taste alt+s Right
foto root desktop-menue-symmetrisch
taste Escape Escape Escape
# "Datei" > "Öffnen" > "Klartext" by access keys: Qt's open dialog, in German.
fokus "$hauptfenster"
taste alt+d
foto root desktop-menue-datei
taste f k
foto root desktop-dateidialog
taste Escape
# The context menu of the Klartext pane.
fokus "$hauptfenster"
xdotool mousemove $((X + 120)) $((Y + 60)) click 3
foto root desktop-kontextmenue
taste Escape
# "Hilfe" > "Über Kryptographie" (ASCII only in the pattern, as xdotool takes it).
fokus "$hauptfenster"
taste alt+h k
ueber=$(fenster '.*ber Kryptographie')
foto root desktop-ueber
fokus "$ueber"
taste Return
# "Hilfe" > "Anleitung": a window of its own.
fokus "$hauptfenster"
taste alt+h a
anleitung=$(fenster 'Anleitung$')
foto "$anleitung" desktop-anleitung
ABLAUF
