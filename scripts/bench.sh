#!/usr/bin/env bash
# Builds the benchmarks in Release and runs each; results are ratios to the
# baselines measured in the same run, so compare rows within one output.
set -euo pipefail
source "$(dirname "$0")/common.sh"
bash "$ROOT/scripts/setup.sh"
configure_and_build "$ROOT/build/bench" all -DCMAKE_BUILD_TYPE=Release -DGC_TESTS=OFF
for b in "$ROOT"/build/bench/bench/bench_*; do
  [ -x "$b" ] || continue
  echo "== $(basename "$b")"
  "$b" "$@"
done
