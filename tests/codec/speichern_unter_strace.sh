#!/usr/bin/env bash
# Saving seen through strace, without timing: the temporary file is synced before it takes
# the target's place and the folder after, and a kill just at that rename leaves the old
# file whole and nothing that the file dialogs would list (no visible name, no *.txt).
# Usage: speichern_unter_strace.sh <Schreibprobe>. Exit 77 (skipped) where strace cannot run.
set -euo pipefail
probe=$1

command -v strace >/dev/null || { echo "no strace: skipped"; exit 77; }
strace -qq -o /dev/null true 2>/dev/null || { echo "strace may not trace here: skipped"; exit 77; }

arbeit=$(mktemp -d)
trap 'rm -rf "$arbeit"' EXIT
ordner=$(cd "$arbeit" && mkdir dateien && cd dateien && pwd -P)
spur=$arbeit/spur
fehler=0
falsch() { echo "FAIL: $*"; fehler=1; }

# 1. The order of the syncs around the rename.
printf 'alt' >"$ordner/ziel.txt"
strace -f -y -qq -o "$spur" -e trace=fsync,fdatasync,rename,renameat,renameat2 \
    "$probe" "$ordner/ziel.txt" $'neu\nzwei'
[ "$(cat "$ordner/ziel.txt")" = $'neu\r\nzwei' ] || falsch "the file does not hold the new text"
umbenannt=$(grep -nE "rename(at2?)?\(.*\"$ordner/ziel\.txt\".*\) = 0" "$spur" | head -n 1 || true)
if [ -z "$umbenannt" ]; then
    falsch "no rename onto the target"
    cat "$spur"
else
    zeile=${umbenannt%%:*}
    temp=$(sed -E 's/^[^"]*"([^"]*)".*/\1/' <<<"${umbenannt#*:}")
    head -n "$zeile" "$spur" | grep -qE "f(data)?sync\([0-9]+<${temp//./\\.}>\) = 0" ||
        falsch "the temporary file $temp is not synced before the rename"
    tail -n +"$zeile" "$spur" | grep -qE "f(data)?sync\([0-9]+<${ordner//./\\.}>\) = 0" ||
        falsch "the folder is not synced after the rename"
    case "$(basename "$temp")" in
    .*.txt | [!.]*) falsch "the temporary name $temp is visible or matches *.txt" ;;
    esac
fi

# 2. Killed at the rename: the old file is whole, and what is left stays out of the lists.
printf 'alt' >"$ordner/ziel.txt"
rm -f "$ordner"/.ziel.txt.* 2>/dev/null || true
strace -f -qq -o /dev/null -e trace=rename,renameat,renameat2 \
    -e inject=rename,renameat,renameat2:signal=SIGKILL "$probe" "$ordner/ziel.txt" 'neu' || true
[ "$(cat "$ordner/ziel.txt")" = 'alt' ] || falsch "a kill before the rename changed the old file"
while IFS= read -r name; do
    [ "$name" = ziel.txt ] && continue
    case "$name" in
    .*.txt | [!.]*) falsch "a kill left $name, which the dialogs list" ;;
    esac
done < <(ls -A "$ordner")

[ "$fehler" -eq 0 ] && echo "ok: synced around the rename; a kill leaves nothing in the lists"
exit "$fehler"
