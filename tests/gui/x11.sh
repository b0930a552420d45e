#!/usr/bin/env bash
# Runs a program on a virtual X screen of its own, under a window manager, as a classroom's
# screen would show it: x11.sh BREITExHOEHE PROGRAMM [ARGUMENTE ...]. Each call takes a free
# display, so that tests run side by side.
set -euo pipefail
groesse=$1
shift
anzeige=$(mktemp)
Xvfb -displayfd 4 -screen 0 "${groesse}x24" -nolisten tcp -noreset 4>"$anzeige" 2>/dev/null &
xserver=$!
wm=
trap 'kill $wm $xserver 2>/dev/null || true; rm -f "$anzeige"' EXIT
for _ in $(seq 100); do
    [ -s "$anzeige" ] && break
    sleep 0.05
done
DISPLAY=:$(head -n 1 "$anzeige")
export DISPLAY
openbox --sm-disable >/dev/null 2>&1 &
wm=$!
# The window manager is ready once it names itself on the root window.
for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.05
done
export QT_QPA_PLATFORM=xcb
"$@"
