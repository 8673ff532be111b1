#!/usr/bin/env bash
# Installs what is missing, builds the client and runs it on the embedded demo content.
set -euo pipefail
source "$(dirname "$0")/common.sh"
bash "$ROOT/scripts/setup.sh"

configure_and_build "$ROOT/build/release" all -DCMAKE_BUILD_TYPE=Release -DGC_TESTS=OFF -DGC_BENCH=OFF

DEMO="$ROOT/build/demo"
rm -rf "$DEMO/data"
mkdir -p "$DEMO/data"
"$ROOT/build/release/game-client" --package "$ROOT/content/demo/package" --data "$DEMO/data" \
  --frames "${DEMO_FRAMES:-180}" "$@"
