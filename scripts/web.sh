#!/usr/bin/env bash
# Builds the page (the engine, the explanation and the breakers in WebAssembly, the static
# files, the language models as a data file) into build-web/seite/ and serves that folder at
# http://127.0.0.1:8080/. Any static web server serves the folder as well. `--nur-bauen`
# builds without serving; KRYPTO_WEB_PORT sets the port, KRYPTO_JOBS the parallel jobs
# (4 by default).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/abhaengigkeiten.sh web

jobs=${KRYPTO_JOBS:-4}
ziel=build-web/seite
obj=build-web/obj
mkdir -p "$obj" "$ziel/modell"

# The language models and the reference values of the frequency chart come from the native
# build: the model file that the breakers load, and the letter statistics beside it.
cmake --preset default > /dev/null
cmake --build --preset default -j "$jobs" --target analyse engine
g++ -std=c++20 -O2 -Ianalyse/include -Iengine/include web/src/Referenzwerte.cpp \
    build/analyse/libanalyse.a build/engine/libengine.a -o build-web/referenzwerte
build-web/referenzwerte 1 > "$ziel/modell/referenz.json.neu"
mv "$ziel/modell/referenz.json.neu" "$ziel/modell/referenz.json"
# Compressed for the transfer; the worker unpacks it (or takes it as it comes from a server
# that unpacks it on the way).
modell=build/share/kryptographie/sprachmodell.bin
if [ ! -f "$ziel/modell/sprachmodell.bin.gz" ] || [ "$modell" -nt "$ziel/modell/sprachmodell.bin.gz" ]; then
    gzip -6 -n -c "$modell" > "$ziel/modell/sprachmodell.bin.gz.neu"
    mv "$ziel/modell/sprachmodell.bin.gz.neu" "$ziel/modell/sprachmodell.bin.gz"
fi

# Debian's emscripten runs its JavaScript tools with node, which finds Debian's node modules
# there even when node itself comes from elsewhere.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
# The engine and the explanation for the page; the breakers with the engine for its worker.
engine=(engine/*.cpp engine/verfahren/*.cpp)
seite=("${engine[@]}" erklaerung/Erklaerung.cpp web/src/Bruecke.cpp)
knacker=("${engine[@]}" analyse/src/*.cpp build/analyse/Modellkennzahlen.cpp web/src/Knackbruecke.cpp)
flaggen=(-std=c++20 -O2 -fwasm-exceptions -include web/src/Altbibliothek.h
    -Iengine/include -Iengine -Ierklaerung -Ianalyse/include -Ianalyse/src)
objekt() { local q=${1//\//_}; echo "$obj/${q%.cpp}.o"; }

# An object is built again when its source or any header is newer than it.
kopf=$(find engine analyse/include analyse/src erklaerung web/src \( -name '*.h' -o -name '*.def' \) \
    -printf '%T@ %p\n' | sort -n | tail -1 | cut -d' ' -f2)
auftraege=()
for quelle in $(printf '%s\n' "${seite[@]}" "${knacker[@]}" | sort -u); do
    o=$(objekt "$quelle")
    if [ ! -f "$o" ] || [ "$quelle" -nt "$o" ] || [ "$kopf" -nt "$o" ]; then
        em++ "${flaggen[@]}" -c "$quelle" -o "$o" &
        auftraege+=($!)
        if [ ${#auftraege[@]} -ge "$jobs" ]; then
            wait "${auftraege[0]}"
            auftraege=("${auftraege[@]:1}")
        fi
    fi
done
for auftrag in "${auftraege[@]}"; do wait "$auftrag"; done

objekte() { for quelle in "$@"; do objekt "$quelle"; done; }
gemeinsam=(-O2 -fwasm-exceptions -sMODULARIZE=1 -sEXPORT_ES6=1 -sALLOW_MEMORY_GROWTH=1
    -sEXPORTED_FUNCTIONS=_malloc,_free -sEXPORTED_RUNTIME_METHODS=HEAPU8)
# shellcheck disable=SC2046
em++ "${gemeinsam[@]}" $(objekte "${seite[@]}") -o "$ziel/krypto.js" \
    -sEXPORT_NAME=KryptoModul -sENVIRONMENT=web,worker
# shellcheck disable=SC2046
em++ "${gemeinsam[@]}" $(objekte "${knacker[@]}") -o "$ziel/knacker-wasm.js" \
    -sEXPORT_NAME=KnackModul -sENVIRONMENT=worker -sMAXIMUM_MEMORY=1GB -sINITIAL_MEMORY=128MB

cp web/seite/*.html web/seite/*.css web/seite/*.js web/seite/*.json "$ziel/"
# The program's version, as the window's "Über Kryptographie" shows it.
version=$(sed -n 's/^project(Kryptographie VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
sed -i "s/__KRYPTO_VERSION__/$version/" "$ziel/seite.js"
cp desktop/kryptographie.svg "$ziel/"

# The service worker keeps the first view's files; its version follows their contents. The
# worker's files and the models join the cache when "Analyse" first fetches them.
erste=(./ index.html stil.css seite.js engine.js befehle.js w1252.js erklaerung.js analyse.js
    hilfe.js krypto.js krypto.wasm kryptographie.svg manifest.json)
version=$(cd "$ziel" && cat "${erste[@]:1}" knacker.js knacker-wasm.js knacker-wasm.wasm \
    modell/referenz.json | sha256sum | cut -c1-16)
liste=$(printf '"%s",' "${erste[@]}")
sed -e "s/__VERSION__/$version/" -e "s|__DATEIEN__|[${liste%,}]|" web/seite/sw.js > "$ziel/sw.js"
echo "Page built in $ziel (version $version)"

if [ "${1:-}" = "--nur-bauen" ]; then
    exit 0
fi
port=${KRYPTO_WEB_PORT:-8080}
echo "Serving http://127.0.0.1:$port/ (Ctrl+C ends)"
exec python3 -m http.server "$port" --bind 127.0.0.1 --directory "$ziel"
