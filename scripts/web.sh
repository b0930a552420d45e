#!/usr/bin/env bash
# Builds the page (the engine and the explanation in WebAssembly, the static files) into
# build-web/seite/ and serves that folder at http://127.0.0.1:8080/. Any static web server
# serves the folder as well. `--nur-bauen` builds without serving; KRYPTO_WEB_PORT sets the
# port, KRYPTO_JOBS the parallel jobs (4 by default).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/abhaengigkeiten.sh web

jobs=${KRYPTO_JOBS:-4}
ziel=build-web/seite
obj=build-web/obj
mkdir -p "$obj" "$ziel/modell"

# The reference values of the frequency chart come from the native models.
cmake --preset default > /dev/null
cmake --build --preset default -j "$jobs" --target analyse engine
g++ -std=c++20 -O2 -Ianalyse/include -Iengine/include web/src/Referenzwerte.cpp \
    build/analyse/libanalyse.a build/engine/libengine.a -o build-web/referenzwerte
build-web/referenzwerte 0 > "$ziel/modell/referenz.json.neu"
mv "$ziel/modell/referenz.json.neu" "$ziel/modell/referenz.json"

# Debian's emscripten runs its JavaScript tools with node, which finds Debian's node modules
# there even when node itself comes from elsewhere.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
quellen=(engine/*.cpp erklaerung/Erklaerung.cpp web/src/Bruecke.cpp)
flaggen=(-std=c++20 -O2 -fwasm-exceptions -include web/src/Altbibliothek.h
    -Iengine/include -Iengine -Ierklaerung)
printf '%s\n' "${quellen[@]}" |
    xargs -P "$jobs" -I{} sh -c 'em++ "$@" -c "{}" -o "'"$obj"'/$(basename "{}" .cpp).o"' _ "${flaggen[@]}"
objekte=()
for quelle in "${quellen[@]}"; do objekte+=("$obj/$(basename "$quelle" .cpp).o"); done
em++ -O2 -fwasm-exceptions "${objekte[@]}" -o "$ziel/krypto.js" \
    -sMODULARIZE=1 -sEXPORT_ES6=1 -sEXPORT_NAME=KryptoModul -sENVIRONMENT=web,worker \
    -sALLOW_MEMORY_GROWTH=1 -sEXPORTED_FUNCTIONS=_malloc,_free -sEXPORTED_RUNTIME_METHODS=HEAPU8

cp web/seite/*.html web/seite/*.css web/seite/*.js web/seite/*.json "$ziel/"
cp desktop/kryptographie.svg "$ziel/"

# The service worker keeps the first view's files; its version follows their contents.
erste=(./ index.html stil.css seite.js engine.js befehle.js w1252.js erklaerung.js analyse.js
    hilfe.js krypto.js krypto.wasm kryptographie.svg manifest.json)
version=$(cd "$ziel" && cat "${erste[@]:1}" modell/referenz.json | sha256sum | cut -c1-16)
liste=$(printf '"%s",' "${erste[@]}")
sed -e "s/__VERSION__/$version/" -e "s|__DATEIEN__|[${liste%,}]|" web/seite/sw.js > "$ziel/sw.js"
echo "Page built in $ziel (version $version)"

if [ "${1:-}" = "--nur-bauen" ]; then
    exit 0
fi
port=${KRYPTO_WEB_PORT:-8080}
echo "Serving http://127.0.0.1:$port/ (Ctrl+C ends)"
exec python3 -m http.server "$port" --bind 127.0.0.1 --directory "$ziel"
