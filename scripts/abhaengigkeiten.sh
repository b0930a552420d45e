#!/usr/bin/env bash
# Installs the Debian packages that are missing for the given purposes (run, test, bench, paket).
set -euo pipefail

pakete=(g++ cmake ninja-build pkg-config qt6-base-dev qt6-svg-dev qt6-qpa-plugins qt6-translations-l10n
        fonts-dejavu-core)
for zweck in "$@"; do
    case "$zweck" in
    run) ;;
    test) pakete+=(libgtest-dev libgmock-dev clang libclang-rt-14-dev desktop-file-utils appstream) ;;
    bench) pakete+=(libgtest-dev libbenchmark-dev time) ;;
    paket) pakete+=(dpkg-dev file) ;;
    pruefen) pakete+=(debootstrap) ;;
    *) echo "unknown purpose: $zweck" >&2; exit 2 ;;
    esac
done

fehlend=()
for paket in "${pakete[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$paket" 2>/dev/null | grep -q 'install ok installed'; then
        fehlend+=("$paket")
    fi
done
[ ${#fehlend[@]} -eq 0 ] && exit 0

echo "Installing missing packages: ${fehlend[*]}"
als_root=()
[ "$(id -u)" -eq 0 ] || als_root=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${als_root[@]}" apt-get update -qq
"${als_root[@]}" apt-get install -y -qq --no-install-recommends "${fehlend[@]}"
