#!/usr/bin/env bash
# Screenshots of the window as a German keyboard user meets it, on a virtual screen: a menu
# with its access keys, Qt's file dialog, the panes' context menu, the manual and the box
# "Über Kryptographie". The program is driven by key presses and clicks from outside
# (xdotool), as a person would drive it.
#
#   bash scripts/bildschirmfotos.sh [ZIELORDNER]     default: build/bildschirmfotos
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/abhaengigkeiten.sh run fotos
ziel=$(realpath -m "${1:-build/bildschirmfotos}")
mkdir -p "$ziel"
programm=$(realpath build/app/Kryptographie)
[ -x "$programm" ] || { echo "build first: cmake --build --preset default" >&2; exit 1; }

arbeit=$(mktemp -d)
trap 'rm -rf "$arbeit"' EXIT
# The window reads Windows-1252, as it saves.
printf 'VENI, VIDI, VICI.\r\nDieser Text kam über die Befehlszeile herein.\r\n' |
    iconv -f UTF-8 -t WINDOWS-1252 >"$arbeit/beispiel.txt"
printf 'x\n' >"$arbeit/notizen.txt"

cat >"$arbeit/ablauf.sh" <<'ABLAUF'
set -euo pipefail
programm=$1 ziel=$2 arbeit=$3
cd "$arbeit"
"$programm" beispiel.txt &
pid=$!
trap 'kill "$pid" 2>/dev/null || true' EXIT
fenster=$(xdotool search --sync --onlyvisible --name '^Kryptographie$' | head -n 1)
xdotool windowfocus --sync "$fenster"
sleep 1
foto() { sleep 1; import -window root "$ziel/desktop-$1.png"; echo "$ziel/desktop-$1.png"; }
taste() { xdotool key --clearmodifiers "$@"; sleep 0.5; }
eval "$(xdotool getwindowgeometry --shell "$fenster")"

# "Symmetrisch" opened with Alt+S, then the submenu of its first entry.
taste alt+s
taste Right
foto menue-symmetrisch
taste Escape Escape Escape
# "Datei" > "Öffnen" > "Klartext" by access keys: Qt's open dialog, in German.
taste alt+d
foto menue-datei
taste f
taste k
foto dateidialog
taste Escape
# The context menu of the Klartext pane.
xdotool mousemove $((X + 120)) $((Y + 60)) click 3
foto kontextmenue
taste Escape
# "Hilfe" > "Über Kryptographie", then "Hilfe" > "Anleitung".
taste alt+h
taste k
foto ueber
taste Return
taste alt+h
taste a
foto anleitung
ABLAUF

# A German desktop: sizes, dates and file types in the dialog follow the desktop's locale.
LANG=de_DE.UTF-8 LC_ALL=de_DE.UTF-8 xvfb-run -a -s '-screen 0 1600x1000x24' bash "$arbeit/ablauf.sh" "$programm" "$ziel" "$arbeit"
