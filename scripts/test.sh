#!/usr/bin/env bash
# Installs what is missing, builds everything with ASan/UBSan, runs the fuzz
# targets briefly, then every test.
set -euo pipefail
source "$(dirname "$0")/common.sh"
bash "$ROOT/scripts/setup.sh"

configure_and_build "$ROOT/build/test" all -DCMAKE_BUILD_TYPE=Debug -DGC_SANITIZE=ON

if ls "$ROOT"/fuzz/*.cpp >/dev/null 2>&1; then
  configure_and_build "$ROOT/build/fuzz" fuzzers -DCMAKE_BUILD_TYPE=Debug -DCMAKE_C_COMPILER=clang \
    -DCMAKE_CXX_COMPILER=clang++ -DGC_FUZZ=ON -DGC_SANITIZE=ON -DGC_TESTS=OFF -DGC_BENCH=OFF
  for f in "$ROOT"/build/fuzz/fuzz/fuzz_*; do
    [ -x "$f" ] || continue
    corpus="$ROOT/build/fuzz/corpus/$(basename "$f")"
    mkdir -p "$corpus"
    seeds="$ROOT/fuzz/corpus/$(basename "$f" | sed 's/^fuzz_//')"
    echo "fuzz: $(basename "$f")"
    "$f" -max_total_time="${GC_FUZZ_SECONDS:-15}" -print_final_stats=0 "$corpus" $( [ -d "$seeds" ] && echo "$seeds" ) 2>&1 | tail -n 2
  done
fi

ctest --test-dir "$ROOT/build/test" -j"$JOBS" --output-on-failure --timeout 300
