#!/usr/bin/env bash
# Measures the page in headless chromium (web/tests/messung.mjs): first view, a 1 MiB
# Vigenère command against krypto, a Knacken of 200 letters against krypto knacke, the tab's
# peak memory; prints a table.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/web.sh --nur-bauen
cmake --build --preset default -j "${KRYPTO_JOBS:-4}" --target krypto
(cd web/tests && npm ci --no-audit --no-fund --loglevel=error)
node web/tests/messung.mjs build-web/seite build/cli/krypto
