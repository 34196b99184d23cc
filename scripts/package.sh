#!/usr/bin/env bash
# Builds the Debian package vexopc_<version>_<arch>.deb at the top of the checkout: an optimised
# build of its own in build-paquet/ (build/ is left alone) with Debian's compiler and linker flags
# (dpkg-buildflags, every hardening feature on), then CPack, which computes the package's
# dependencies from the shared libraries the programs link (dpkg-shlibdeps) and strips them as
# dh_strip does. Two runs on one commit, in the same folder or in two checkouts, whatever the
# builder's umask, give the same bytes: the dates in the package are the date of the last commit,
# which the copyright's years run to. Install it with: apt install ./vexopc_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
dir=build-paquet
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
# No debug information: the programs are stripped of it anyway, and GCC's is not the same from one
# build folder to another (it would change the build-id the package keeps).
export DEB_CXXFLAGS_MAINT_STRIP=-g
SOURCE_DATE_EPOCH=$(git log -1 --format=%ct 2>/dev/null || stat -c %Y CMakeLists.txt)
export SOURCE_DATE_EPOCH
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVEXO_TESTS=OFF -DVEXO_BENCH=OFF \
  -DCMAKE_CXX_FLAGS_RELEASE=-DNDEBUG \
  -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)" \
  -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" >/dev/null
cmake --build "$dir" -- -j"${VEXO_JOBS:-$(nproc)}" 2> >(sed '/^-- GLOB mismatch!$/d' >&2)
rm -f "$dir"/paquet/vexopc_*.deb
(cd "$dir" && cpack -G DEB >/dev/null)
package=$(ls "$dir"/paquet/vexopc_*.deb)
cp "$package" .
echo "Paquet : $PWD/$(basename "$package")"
echo "Installation : apt install ./$(basename "$package")"
