#!/usr/bin/env bash
# Installs what is missing, checks the layers and that each header compiles
# alone, builds everything with ASan/UBSan, runs the fuzz targets briefly, then
# every test. A failed check fails the command, after the tests have run.
set -euo pipefail
source "$(dirname "$0")/common.sh"
bash "$ROOT/scripts/setup.sh"
# Mesa and LLVM (the headless GL under the renderer tests) keep allocations
# until exit; only those libraries' leaks are suppressed. This LSan misreads
# the dynamic TLS of libraries opened later (the GL driver's) under this
# glibc and crashes scanning it, so that TLS is not tracked; the program's
# and its start-up libraries' TLS is still scanned.
export LSAN_OPTIONS="suppressions=$ROOT/scripts/lsan-suppressions.txt:intercept_tls_get_addr=0${LSAN_OPTIONS:+:$LSAN_OPTIONS}"

checks=0
python3 "$ROOT/scripts/check-layers.py" || checks=1

# One build serves the tests and the fuzz targets (clang, ASan/UBSan, coverage hooks).
configure_and_build "$ROOT/build/test" all -DCMAKE_BUILD_TYPE=Debug -DGC_SANITIZE=ON -DGC_FUZZ=ON
python3 "$ROOT/scripts/check-headers.py" --build "$ROOT/build/test" --jobs "$JOBS" || checks=1

for f in "$ROOT"/build/test/fuzz/fuzz_*; do
  [ -x "$f" ] || continue
  name="$(basename "$f")"
  corpus="$ROOT/build/test/corpus/$name"
  seeds="$ROOT/fuzz/corpus/${name#fuzz_}"
  mkdir -p "$corpus"
  echo "fuzz: $name"
  "$f" -max_total_time="${GC_FUZZ_SECONDS:-15}" -print_final_stats=0 "$corpus" \
    $( [ -d "$seeds" ] && echo "$seeds" ) 2>&1 | tail -n 2
done

ctest --test-dir "$ROOT/build/test" -j"$JOBS" --output-on-failure --timeout 300
if [ "$checks" -ne 0 ]; then
  echo "test.sh: the layer or header check failed (above)" >&2
  exit 1
fi
