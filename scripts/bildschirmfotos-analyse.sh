#!/usr/bin/env bash
# Screenshots of the menu Analyse on a virtual screen: the frequency chart of a Vigenère text
# and of its plaintext, and the breaker window once it has broken that text. The program is
# driven from outside by the access keys a keyboard user has (xdotool); krypto encrypts the
# text beforehand, as a teacher would prepare a worksheet.
#
#   bash scripts/bildschirmfotos-analyse.sh [ZIELORDNER]     default: build/bildschirmfotos
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/abhaengigkeiten.sh run fotos
ziel=$(realpath -m "${1:-build/bildschirmfotos}")
mkdir -p "$ziel"
programm=$(realpath build/app/Kryptographie)
krypto=$(realpath build/cli/krypto)
for datei in "$programm" "$krypto"; do
    [ -x "$datei" ] || { echo "build first: cmake --build --preset default" >&2; exit 1; }
done

arbeit=$(mktemp -d)
trap 'rm -rf "$arbeit"' EXIT
printf '%s\r\n' \
    'Es war einmal ein kleiner Junge, der wohnte mit seiner Mutter in einem alten Haus am Rande der Stadt.' \
    'Jeden Morgen ging er durch den Wald zur Schule, und jeden Abend kam er auf demselben Weg wieder nach Hause.' \
    'Eines Tages fand er unter einer großen Eiche einen Schlüssel, der in der Sonne glänzte wie Gold.' \
    'Er nahm ihn mit und fragte sich, welche Tür er wohl öffnen würde, denn so einen Schlüssel hatte er noch nie gesehen.' \
    'Seine Mutter meinte, er solle ihn dem Förster bringen, doch der Junge wollte das Geheimnis selbst lösen.' |
    iconv -f UTF-8 -t WINDOWS-1252 >"$arbeit/klar.txt"
"$krypto" vigenere -c -s GEHEIMNIS "$arbeit/klar.txt" "$arbeit/geheim.txt"

cat >"$arbeit/ablauf.sh" <<'ABLAUF'
set -euo pipefail
programm=$1 ziel=$2 arbeit=$3
cd "$arbeit"
"$programm" klar.txt &
pid=$!
trap 'kill "$pid" 2>/dev/null || true' EXIT
# One key after another, each given time to open what it opens.
taste() { for t in "$@"; do xdotool key --clearmodifiers "$t"; sleep 0.5; done; }
# The window of its own whose title starts so, once it shows.
fenster() { xdotool search --sync --onlyvisible --name "^$1" | head -n 1; }
fokus() { xdotool windowfocus --sync "$1"; sleep 0.5; }
foto() { sleep 1; import -window "$1" "$ziel/analyse-$2.png"; echo "$ziel/analyse-$2.png"; }
hauptfenster=$(fenster 'Kryptographie$')
fokus "$hauptfenster"

# "Datei" > "Öffnen" > "Chiffretext": the text krypto encrypted.
taste alt+d f c
xdotool type --delay 20 "$arbeit/geheim.txt"
taste Return
# Without a window manager the closed dialog hands the focus back to no one.
fokus "$hauptfenster"
# "Analyse" (Alt+N, the A is Asymmetrisch's) > "Häufigkeitsanalyse", first of the Chiffretext.
taste alt+n h
# (ASCII only: xdotool's patterns do not take the title's 'ä' everywhere.)
haeufigkeit=$(fenster 'H.*ufigkeitsanalyse')
fokus "$haeufigkeit"
foto "$haeufigkeit" haeufigkeit-chiffretext
# "Text aus dem Feld": the Klartext pane.
taste alt+t Down
foto "$haeufigkeit" haeufigkeit-klartext
taste alt+s
# "Analyse" > "Knacken", then its button "Knacken".
fokus "$hauptfenster"
taste alt+n k
knacken=$(fenster 'Knacken')
fokus "$knacken"
taste alt+k
sleep 5
foto "$knacken" knacken-vigenere
ABLAUF

# A German desktop, as a class would have it.
LANG=de_DE.UTF-8 LC_ALL=de_DE.UTF-8 xvfb-run -a -s '-screen 0 1600x1000x24' bash "$arbeit/ablauf.sh" "$programm" "$ziel" "$arbeit"
