#!/usr/bin/env bash
# Checks the package as a user would meet it: lintian first (no errors), then a minimal
# bookworm made with debootstrap, the package installed there with `apt-get install ./…deb`,
# the program started through the Exec line of its installed menu entry with --version and
# --help, the window for a few seconds, and `krypto --help`. Needs root. Slow (minutes), so it
# is not part of scripts/test.sh. Every chroot it makes is removed at the end, also after a
# failure or Ctrl+C; a CHROOT given by the caller is kept as the base for the next run (only
# the copy that each run installs into is removed).
#
#   bash scripts/paket-pruefen.sh [CHROOT]
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/abhaengigkeiten.sh pruefen

arbeit=$(mktemp -d "${TMPDIR:-/tmp}/kryptographie-pruefen.XXXXXX")
if [ -n "${1:-}" ]; then
    wurzel=$(realpath -m "$1")
else
    wurzel=$arbeit/basis
fi
frisch=$arbeit/lauf
aufraeumen() {
    local ort
    # What the run or debootstrap mounted inside, innermost first.
    for ort in $(awk -v a="$arbeit/" 'index($2, a) == 1 { print $2 }' /proc/mounts | sort -r); do
        umount "$ort" 2>/dev/null || umount -l "$ort" || true
    done
    # Never remove a tree that still has something mounted inside.
    if grep -q " $arbeit/" /proc/mounts; then
        echo "still mounted below $arbeit, left in place" >&2
    else
        rm -rf "$arbeit"
    fi
}
trap aufraeumen EXIT

# Under sudo the package is built and linted as the caller, so that the build folder stays theirs.
als_aufrufer=()
[ -z "${SUDO_USER:-}" ] || als_aufrufer=(sudo -u "$SUDO_USER")
paket=$("${als_aufrufer[@]}" bash scripts/paket.sh | tail -n 1)
# Errors fail the check; warnings are shown.
"${als_aufrufer[@]}" lintian --fail-on error "$paket"
echo "lintian: keine Fehler"
# The mirror this machine's apt uses, so the check needs no other server.
spiegel=$({ cat /etc/apt/sources.list.d/*.sources /etc/apt/sources.list 2>/dev/null || true; } |
    sed -n 's/^URIs: *//p; s/^deb \(\[[^]]*\] \)\?\([^ ]*\) bookworm .*/\2/p' | head -n 1)
spiegel=${spiegel:-http://deb.debian.org/debian}
if [ ! -x "$wurzel/usr/bin/apt-get" ]; then
    debootstrap --variant=minbase bookworm "$wurzel" "$spiegel"
fi

# A fresh copy of the minimal system for each run, so nothing from an earlier install stays.
cp -a "$wurzel" "$frisch"
cp /etc/resolv.conf "$frisch/etc/resolv.conf"
mount -t proc proc "$frisch/proc"

cp "$paket" "$frisch/root/"
name=$(basename "$paket")
im() { chroot "$frisch" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 "$@"; }

im apt-get update -qq
im env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "./root/$name" >/dev/null
# "./root/…" is relative to the chroot's / , where apt-get runs.
echo "installiert: $name"

eintrag=/usr/share/applications/de.kryptographie.Kryptographie.desktop
for datei in /usr/bin/Kryptographie "$eintrag" /usr/share/metainfo/de.kryptographie.Kryptographie.metainfo.xml \
    /usr/share/icons/hicolor/scalable/apps/de.kryptographie.Kryptographie.svg \
    /usr/share/kryptographie/sprachmodell.bin; do
    [ -e "$frisch$datei" ] || { echo "fehlt: $datei" >&2; exit 1; }
done

# The menu entry's command, its field codes (%f and the like) dropped as a launcher does
# when no file is given.
befehl=$(sed -n 's/^Exec=//p' "$frisch$eintrag" | sed 's/ %[fFuUick]//g')
echo "Exec: $befehl --version"
im sh -c "cd /root && $befehl --version"
# Qt's own texts in --help come from its German translations, which the package pulls in.
hilfe=$(im sh -c "cd /root && $befehl --help")
echo "$hilfe"
grep -q 'Zeigt Hilfe zu den Kommandozeilenoptionen an' <<<"$hilfe" ||
    { echo "Qt's German translations not loaded" >&2; exit 1; }
# The window itself, started from the entry on a virtual screen.
im sh -c "cd /root && QT_QPA_PLATFORM=offscreen timeout 5 $befehl; test \$? -eq 124" ||
    { echo "Fenster startet nicht" >&2; exit 1; }
echo "Fenster startet"

echo "krypto --help:"
im krypto --help
# The breakers find the installed language models beside the program.
echo "Khoor Zhow, glhv lvw hlq Vdwc." >"$frisch/root/geheim.txt"
im krypto knacke caesar /root/geheim.txt | grep -q 'HELLO WELT' ||
    { echo "krypto knacke findet die Sprachmodelle nicht" >&2; exit 1; }
echo "krypto knacke findet die Sprachmodelle"
echo "Paket geprüft: $name"
