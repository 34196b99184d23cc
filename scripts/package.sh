#!/usr/bin/env bash
# Builds the Debian package vexopc_<version>_<arch>.deb at the top of the checkout: an optimised
# build of its own in build-paquet/ (build/ is left alone), then CPack, which computes the
# package's dependencies from the shared libraries the programs link (dpkg-shlibdeps).
# Install it with: apt install ./vexopc_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
dir=build-paquet
if [ ! -f "$dir/build.ninja" ]; then
  cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVEXO_TESTS=OFF -DVEXO_BENCH=OFF \
    >/dev/null
fi
cmake --build "$dir" -- -j"$(nproc)" 2> >(sed '/^-- GLOB mismatch!$/d' >&2)
rm -f "$dir"/paquet/vexopc_*.deb
(cd "$dir" && cpack -G DEB >/dev/null)
package=$(ls "$dir"/paquet/vexopc_*.deb)
cp "$package" .
echo "Paquet : $PWD/$(basename "$package")"
echo "Installation : apt install ./$(basename "$package")"
