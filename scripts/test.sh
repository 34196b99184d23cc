#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test headless: an X server of its own (Xvfb) for
# the clipboard shared between processes, a D-Bus session bus of its own for the orders exchanged
# with the analysis program; window tests use Qt's offscreen platform.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
scripts/build.sh
exec xvfb-run -a -s "-screen 0 1920x1080x24" \
  dbus-run-session -- ctest --test-dir build --output-on-failure -j"$(nproc)" "$@"
