#!/usr/bin/env bash
# Builds the Debian package kryptographie_<version>_<arch>.deb in build-paket/ with CPack;
# its dependencies come from dpkg-shlibdeps. Prints the package's path.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/abhaengigkeiten.sh run paket

# KRYPTO_JOBS caps the parallel jobs on a shared machine.
jobs=${KRYPTO_JOBS:-$(nproc)}
cmake -S . -B build-paket -G Ninja -DCMAKE_BUILD_TYPE=Release -DKRYPTO_TESTS=OFF \
    -DKRYPTO_BENCH=OFF >/dev/null
cmake --build build-paket -j "$jobs"
rm -f build-paket/kryptographie_*.deb
(cd build-paket && cpack -G DEB >/dev/null)
ls build-paket/kryptographie_*.deb
