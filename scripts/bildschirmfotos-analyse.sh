#!/usr/bin/env bash
# Screenshots of the menu Analyse on a virtual screen: the frequency chart of a Vigenère text
# and of its plaintext, and the breaker window once it has broken that text, the first two
# lines under Schleppnetz and a postcard under RSA without its key. The program is
# driven from outside by the access keys a keyboard user has (xdotool); krypto encrypts the
# text beforehand, as a teacher would prepare a worksheet.
#
#   bash scripts/bildschirmfotos-analyse.sh [ZIELORDNER]     default: build/bildschirmfotos
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/bildschirmfotos-gemeinsam.sh
FotosVorbereiten "${1:-}"
krypto=$(Gebaut build/cli/krypto)

printf '%s\r\n' \
    'Es war einmal ein kleiner Junge, der wohnte mit seiner Mutter in einem alten Haus am Rande der Stadt.' \
    'Jeden Morgen ging er durch den Wald zur Schule, und jeden Abend kam er auf demselben Weg wieder nach Hause.' \
    'Eines Tages fand er unter einer großen Eiche einen Schlüssel, der in der Sonne glänzte wie Gold.' \
    'Er nahm ihn mit und fragte sich, welche Tür er wohl öffnen würde, denn so einen Schlüssel hatte er noch nie gesehen.' \
    'Seine Mutter meinte, er solle ihn dem Förster bringen, doch der Junge wollte das Geheimnis selbst lösen.' |
    iconv -f UTF-8 -t WINDOWS-1252 >"$arbeit/klar.txt"
"$krypto" vigenere -c -s GEHEIMNIS "$arbeit/klar.txt" "$arbeit/geheim.txt"
head -n 2 "$arbeit/klar.txt" >"$arbeit/klar-kurz.txt"
"$krypto" schleppnetz -c -s EICHENLAUB "$arbeit/klar-kurz.txt" "$arbeit/geheim-schleppnetz.txt"
printf '%s\r\n' \
    'Liebe Anna, gestern waren wir am See und haben den ganzen Tag in der Sonne gelegen.' \
    'Das Wasser war noch kalt, aber die Kinder sind trotzdem geschwommen. Am Abend hat' \
    'Peter Fisch gegrillt, und wir haben lange am Feuer gesessen und erzählt. Morgen' \
    'fahren wir weiter nach Norden, wenn das Wetter hält. Wie geht es dir in der Stadt?' \
    'Schreib mir bald, ob du im August kommen kannst. Viele Grüße von uns allen,' \
    'und sag deinem Bruder, dass wir uns schon auf den Herbst freuen. Deine Maria.' |
    iconv -f UTF-8 -t WINDOWS-1252 >"$arbeit/karte.txt"
"$krypto" rsa -c -s 65537,2146654199 "$arbeit/karte.txt" "$arbeit/geheim-rsa.txt"

FotosAufnehmen <<'ABLAUF'
starte klar.txt
hauptfenster=$(fenster 'Kryptographie$')
fokus "$hauptfenster"

# "Datei" > "Öffnen" > "Chiffretext": the text krypto encrypted.
taste alt+d f c
xdotool type --delay 20 "$arbeit/geheim.txt"
taste Return
fokus "$hauptfenster"
# "Analyse" (Alt+N, the A is Asymmetrisch's) > "Häufigkeitsanalyse", first of the Chiffretext.
taste alt+n h
# (ASCII only: xdotool's patterns do not take the title's 'ä' everywhere.)
haeufigkeit=$(fenster 'H.*ufigkeitsanalyse')
fokus "$haeufigkeit"
foto "$haeufigkeit" analyse-haeufigkeit-chiffretext
# "Text aus dem Feld": the Klartext pane.
taste alt+t Down
foto "$haeufigkeit" analyse-haeufigkeit-klartext
taste alt+s
# "Analyse" > "Knacken", then its button "Knacken"; the window stays open for the photo.
knacke() {
    fokus "$hauptfenster"
    taste alt+n k
    knacken=$(fenster 'Knacken')
    fokus "$knacken"
    taste alt+k
    sleep 5
    foto "$knacken" "$1"
}
knacke analyse-knacken-vigenere
# The first two lines under Schleppnetz: "Schließen", open that file, break it.
taste alt+s
fokus "$hauptfenster"
taste alt+d f c
xdotool type --delay 20 "$arbeit/geheim-schleppnetz.txt"
taste Return
knacke analyse-knacken-schleppnetz
# The numbers alone: recognised as RSA, the key found from them, the whole lesson unscrolled.
taste alt+s
fokus "$hauptfenster"
taste alt+d f c
xdotool type --delay 20 "$arbeit/geheim-rsa.txt"
taste Return
knacke analyse-knacken-rsa-ohne-schluessel
ABLAUF
