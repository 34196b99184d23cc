#!/usr/bin/env bash
# Builds the program, its tools and tests with AddressSanitizer and UndefinedBehaviorSanitizer into
# build-sanitize/ and runs the whole suite there, headless as scripts/test.sh does. Any report of a
# sanitizer fails the test that caused it. Extra arguments go to ctest (-R Pattern). Slower than
# the normal suite, so .ci/run does not run it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
if [ ! -f build-sanitize/build.ninja ]; then
  cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVEXO_SANITIZE=ON \
    -DVEXO_BENCH=OFF >/dev/null
fi
cmake --build build-sanitize -- -j"$(nproc)" 2> >(sed '/^-- GLOB mismatch!$/d' >&2)
# Qt and the font and display libraries keep memory until the process ends: leaks are not looked
# for; every other error stops the program with its report.
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
exec xvfb-run -a -s "-screen 0 1920x1080x24" \
  dbus-run-session -- ctest --test-dir build-sanitize --output-on-failure -j"$(nproc)" "$@"
