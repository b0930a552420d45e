# Sourced by the screenshot scripts (bildschirmfotos*.sh), from the repository's root.
#
# FotosVorbereiten [ZIELORDNER] sets $ziel (made), $programm (the built window) and $arbeit
# (a work folder that goes at exit). FotosAufnehmen runs the steps it reads from standard
# input on a virtual screen, with $programm, $ziel and $arbeit and the functions below.

FotosVorbereiten() {
    bash scripts/abhaengigkeiten.sh run fotos
    ziel=$(realpath -m "${1:-build/bildschirmfotos}")
    mkdir -p "$ziel"
    programm=$(Gebaut build/app/Kryptographie)
    arbeit=$(mktemp -d)
    trap 'rm -rf "$arbeit"' EXIT
}

# The absolute path of a built program; the script stops where there is none.
Gebaut() {
    local pfad
    pfad=$(realpath -m "$1")
    [ -x "$pfad" ] || { echo "build first: cmake --build --preset default" >&2; exit 1; }
    echo "$pfad"
}

# The program started in $arbeit with the given arguments, ended when the steps end.
starte() {
    cd "$arbeit"
    "$programm" "$@" &
    pid=$!
    trap 'kill "$pid" 2>/dev/null || true' EXIT
}
# One key after another, each given time to open what it opens.
taste() { for t in "$@"; do xdotool key --clearmodifiers "$t"; sleep 0.5; done; }
# The window of its own whose title starts so, once it shows.
fenster() { xdotool search --sync --onlyvisible --name "^$1" | head -n 1; }
# Without a window manager nothing gives a window the keyboard, and a closed dialog hands it
# back to no one: every step by keys first focuses its window.
fokus() { xdotool windowfocus --sync "$1"; sleep 0.5; }
# A screenshot of a window ("root": the whole screen, with the menus open on it).
foto() { sleep 1; import -window "$1" "$ziel/$2.png"; echo "$ziel/$2.png"; }

FotosAufnehmen() {
    {
        echo 'set -euo pipefail'
        printf 'programm=%q ziel=%q arbeit=%q\n' "$programm" "$ziel" "$arbeit"
        declare -f starte taste fenster fokus foto
        cat
    } >"$arbeit/ablauf.sh"
    # A German desktop: sizes, dates and file types in Qt's file dialog follow its locale.
    LANG=de_DE.UTF-8 LC_ALL=de_DE.UTF-8 xvfb-run -a -s '-screen 0 1600x1000x24' bash "$arbeit/ablauf.sh"
}
