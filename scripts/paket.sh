#!/usr/bin/env bash
# Builds the Debian package kryptographie_<version>_<arch>.deb in build-paket/ with CPack;
# its dependencies come from dpkg-shlibdeps. Prints the package's path.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/abhaengigkeiten.sh run paket

# KRYPTO_JOBS caps the parallel jobs on a shared machine.
jobs=${KRYPTO_JOBS:-$(nproc)}
# The folder of the README's "Installing" steps; one configured by hand with another
# generator (make) is configured anew, as CMake cannot switch a folder's generator.
if [ -f build-paket/CMakeCache.txt ] && ! grep -qx 'CMAKE_GENERATOR:INTERNAL=Ninja' build-paket/CMakeCache.txt; then
    echo "build-paket was configured with another generator: configuring it anew" >&2
    rm -rf build-paket/CMakeCache.txt build-paket/CMakeFiles
fi
cmake --preset paket >/dev/null
cmake --build --preset paket -j "$jobs"
# `sudo cmake --install` leaves its list of files owned by root, where CPack writes its own.
rm -f build-paket/kryptographie_*.deb build-paket/install_manifest.txt
(cd build-paket && cpack -G DEB >/dev/null)
ls build-paket/kryptographie_*.deb
