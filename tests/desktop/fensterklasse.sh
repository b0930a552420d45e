#!/usr/bin/env bash
# The menu entry's StartupWMClass names the class that the running window carries on X11
# (WM_CLASS), read from the X server, so that a dock or task bar puts the window under its
# entry. Usage: fensterklasse.sh <Kryptographie> <menu entry>
set -euo pipefail
programm=$1
eintrag=$2

erwartet=$(sed -n 's/^StartupWMClass=//p' "$eintrag")
[ -n "$erwartet" ] || { echo "FAIL: $eintrag has no StartupWMClass"; exit 1; }

arbeit=$(mktemp -d)
server='' fenster=''
aufraeumen() {
    [ -z "$fenster" ] || kill "$fenster" 2>/dev/null || true
    [ -z "$server" ] || kill "$server" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$arbeit"
}
trap aufraeumen EXIT

# A display number that is free, chosen by the server itself.
Xvfb -displayfd 3 -nolisten tcp -screen 0 1024x768x24 3>"$arbeit/anzeige" >/dev/null 2>&1 &
server=$!
for _ in $(seq 100); do
    [ -s "$arbeit/anzeige" ] && break
    sleep 0.1
done
[ -s "$arbeit/anzeige" ] || { echo "FAIL: Xvfb does not start"; exit 1; }
export DISPLAY=:$(head -n 1 "$arbeit/anzeige")

QT_QPA_PLATFORM=xcb "$programm" >"$arbeit/programm.log" 2>&1 &
fenster=$!
# The top-level windows with a class, as: 0x200006 "Kryptographie": ("Kryptographie" "Kryptographie") ...
klasse=''
for _ in $(seq 200); do
    klasse=$(xwininfo -root -children 2>/dev/null |
        sed -n 's/^ *0x[0-9a-f]* .*: ("[^"]*" "\([^"]*\)").*/\1/p' | head -n 1)
    [ -n "$klasse" ] && break
    kill -0 "$fenster" 2>/dev/null || { echo "FAIL: the program ended"; cat "$arbeit/programm.log"; exit 1; }
    sleep 0.1
done
[ -n "$klasse" ] || { echo "FAIL: no window with a class appeared"; exit 1; }
echo "WM_CLASS class: $klasse, StartupWMClass: $erwartet"
[ "$klasse" = "$erwartet" ] || { echo "FAIL: the window's class is not the entry's StartupWMClass"; exit 1; }
