#!/usr/bin/env bash
# Configures (once) and builds the program, its tools, tests and benchmarks into build/.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ ! -f build/build.ninja ]; then
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
# CMake notes each folder whose file list changed before it configures again: not news to a user.
cmake --build build -- -j"$(nproc)" 2> >(sed '/^-- GLOB mismatch!$/d' >&2)
