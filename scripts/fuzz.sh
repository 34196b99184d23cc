#!/usr/bin/env bash
# Builds the fuzz programs with clang, libFuzzer, ASan and UBSan into build-fuzz/ and runs each of
# them for a while (default 60 s each; scripts/fuzz.sh 300 for five minutes, or
# scripts/fuzz.sh 60 ini macro for some targets only). Each starts from a copy of its seed corpus
# tests/fuzz/corpus/<target>/ in build-fuzz/corpus/<target>/ and grows it there; an input that
# breaks a property is written to build-fuzz/crash-<target>-… : copy it into the seed corpus, and
# the normal suite replays it from then on.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh --fuzz
seconds=${1:-60}
shift || true
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  targets=(ini reglages nombre declencheurs macro reponses spectre)
fi
if [ ! -f build-fuzz/build.ninja ]; then
  CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DVEXO_FUZZ=ON -DVEXO_BENCH=OFF >/dev/null
fi
cmake --build build-fuzz --target "${targets[@]/#/fuzz_}" -- -j"$(nproc)" \
  2> >(sed '/^-- GLOB mismatch!$/d' >&2)
export ASAN_OPTIONS=detect_leaks=0
export QT_QPA_PLATFORM=offscreen
status=0
for target in "${targets[@]}"; do
  corpus=build-fuzz/corpus/$target
  mkdir -p "$corpus"
  cp -n tests/fuzz/corpus/"$target"/* "$corpus"/ 2>/dev/null || true
  echo "== fuzz_$target, ${seconds} s"
  if ! build-fuzz/tests/fuzz_"$target" -max_total_time="$seconds" -max_len=4096 \
      -artifact_prefix=build-fuzz/crash-"$target"- "$corpus" 2>build-fuzz/fuzz_"$target".log; then
    echo "fuzz_$target found an input that breaks a property: see build-fuzz/fuzz_$target.log"
    status=1
  fi
  tail -n 1 build-fuzz/fuzz_"$target".log
done
exit "$status"
