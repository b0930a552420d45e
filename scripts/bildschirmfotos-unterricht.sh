#!/usr/bin/env bash
# Screenshots of the worksheets: the first pupil's page and the first page of the solutions
# (rendered from the PDFs with pdftoppm), and the dialog "Arbeitsblätter erstellen" with its
# preview (grabbed offscreen by the window test that drives it).
#
#   bash scripts/bildschirmfotos-unterricht.sh [ZIELORDNER]     default: build/bildschirmfotos
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/abhaengigkeiten.sh test fotos
ziel=$(realpath -m "${1:-build/bildschirmfotos}")
mkdir -p "$ziel"
cmake --preset default >/dev/null
cmake --build --preset default -j 4 --target krypto UnterrichtTest
arbeit=$(mktemp -d)
trap 'rm -rf "$arbeit"' EXIT

printf 'Anna Müller\nBjörn Öztürk\nChristina-Sophie Maximiliane von Hohenzollern-Sigmaringen\n' \
    >"$arbeit/klasse.txt"
build/cli/krypto aufgaben --klasse "$arbeit/klasse.txt" --saat 7 --datum 24.12.2026 \
    --titel "Geheimschriften – Stationenlernen" -o "$arbeit/7b" caesar:entschluesseln \
    vigenere:knacken:methode,laenge rsa:schluessel >/dev/null
pdftoppm -r 100 -png -f 1 -l 1 -singlefile "$arbeit/7b-blaetter.pdf" "$ziel/arbeitsblatt"
pdftoppm -r 100 -png -f 1 -l 1 -singlefile "$arbeit/7b-loesungen.pdf" "$ziel/loesungen"
KRYPTO_FOTOS="$ziel" QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8 \
    build/tests/gui/UnterrichtTest arbeitsblaetterAusDemDialog >/dev/null
ls "$ziel"/arbeitsblatt.png "$ziel"/loesungen.png "$ziel"/arbeitsblattdialog.png
