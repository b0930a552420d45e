#!/usr/bin/env bash
# Screenshots of the page in headless chromium (desktop size, prompt, phone, Knacken,
# Erklärung) into ORDNER (build-web/fotos by default).
set -euo pipefail
cd "$(dirname "$0")/.."
ordner=$(realpath -m "${1:-build-web/fotos}")
bash scripts/web.sh --nur-bauen
cmake --build --preset default -j "${KRYPTO_JOBS:-4}" --target krypto
(cd web/tests && npm ci --no-audit --no-fund --loglevel=error)
node web/tests/fotos.mjs build-web/seite build/cli/krypto "$ordner"
