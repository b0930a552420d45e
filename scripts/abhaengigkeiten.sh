#!/usr/bin/env bash
# Installs the Debian packages that are missing for the given purposes (run, test, bench, paket,
# pruefen, fotos, web).
set -euo pipefail

# The breakers' language models are built from these texts, manuals and word lists (zlib
# unpacks the compressed ones). The charts' CMake package needs Qt's OpenGL one, which
# qt6-charts-dev does not pull in.
pakete=(g++ cmake ninja-build pkg-config qt6-base-dev qt6-qpa-plugins fonts-dejavu-core
    fortunes-de fortunes fortunes-min bible-kjv wngerman wamerican trans-de-en zlib1g-dev
    debian-reference-de maint-guide-de developers-reference-de debian-faq-de manpages-de
    qt6-charts-dev libqt6opengl6-dev qt6-svg-dev
    qt6-translations-l10n)
fuzzen=false
web=false
for zweck in "$@"; do
    case "$zweck" in
    run) ;;
    test)
        # The italic faces for the line-wrap tests, strace for the save's syncs, man for the
        # manual pages' check, an X server, its tools and a window manager for the window
        # tests on virtual X screens (tests/gui/x11.sh) and the window's class, the checks of
        # the sources' form, pdftotext (poppler-utils) for reading the worksheets back.
        pakete+=(libgtest-dev libgmock-dev clang desktop-file-utils appstream
            fonts-dejavu-extra strace man-db xvfb xauth openbox x11-utils clang-tidy clang-format
            poppler-utils)
        fuzzen=true
        ;;
    bench) pakete+=(libgtest-dev libbenchmark-dev time xvfb xauth openbox xdotool x11-apps x11-utils) ;;
    paket) pakete+=(dpkg-dev file) ;;
    pruefen) pakete+=(debootstrap lintian) ;;
    fotos) pakete+=(xvfb xauth imagemagick xdotool poppler-utils) ;;
    # The page: the engine in WebAssembly, its tests in a headless browser driven from node.
    web) pakete+=(emscripten chromium python3); web=true ;;
    *) echo "unknown purpose: $zweck" >&2; exit 2 ;;
    esac
done

# Installs those of the given packages that are not installed yet.
installiere() {
    local fehlend=() paket
    for paket in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$paket" 2>/dev/null | grep -q 'install ok installed'; then
            fehlend+=("$paket")
        fi
    done
    [ ${#fehlend[@]} -eq 0 ] && return 0
    echo "Installing missing packages: ${fehlend[*]}"
    local als_root=()
    [ "$(id -u)" -eq 0 ] || als_root=(sudo)
    # Through env, because sudo drops the caller's environment.
    "${als_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
    "${als_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq \
        --no-install-recommends "${fehlend[@]}"
    # A font folder that a package's own script touches after fontconfig's trigger is newer
    # than the system's font cache; a program run by a user then writes a cache of its own
    # into ~/.cache. Brought up to date here, for every user.
    if command -v fc-cache >/dev/null; then
        "${als_root[@]}" fc-cache -s
    fi
}

installiere "${pakete[@]}"

# libFuzzer and the sanitizer runtimes come with the clang that is installed, in the package
# of its major version.
if [ "$fuzzen" = true ]; then
    version=$(clang -dumpversion)
    installiere "libclang-rt-${version%%.*}-dev"
fi

# npm comes with Debian's nodejs as a package of its own, but a node from elsewhere may bring
# its own npm, which the Debian package would conflict with.
if [ "$web" = true ] && ! command -v npm > /dev/null; then
    installiere npm
fi
