#!/usr/bin/env bash
# Tests the page in Debian's chromium, headless, against krypto: builds the page
# (scripts/web.sh --nur-bauen) and krypto, installs the test's npm packages from the
# committed lock file (npm ci) and runs web/tests/seite.test.mjs. Only 127.0.0.1 is used.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/web.sh --nur-bauen
jobs=${KRYPTO_JOBS:-4}
cmake --build --preset default -j "$jobs" --target krypto
(cd web/tests && npm ci --no-audit --no-fund --loglevel=error)
node web/tests/seite.test.mjs build-web/seite build/cli/krypto
