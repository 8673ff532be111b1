#!/usr/bin/env bash
# Installs what is missing, builds the client and the content build, packs the
# embedded demo content and runs the client on the package (resource mode 1,
# under the version service of dev-server).
# DEMO_SOURCE=1 runs the content source tree itself instead (resource mode 0).
set -euo pipefail
source "$(dirname "$0")/common.sh"
bash "$ROOT/scripts/setup.sh"

configure_and_build "$ROOT/build/release" all -DCMAKE_BUILD_TYPE=Release -DGC_TESTS=OFF -DGC_BENCH=OFF

DEMO="$ROOT/build/demo"
rm -rf "$DEMO/data"
mkdir -p "$DEMO/data"
if [ "${DEMO_SOURCE:-0}" = 1 ]; then
  # A package of settings only; assets come from the source tree by editor path.
  mkdir -p "$DEMO/source-package/assets"
  sed 's/^ResourceMode=.*/ResourceMode=0/' "$ROOT/content/demo/app.txt" > "$DEMO/source-package/assets/app.txt"
  exec "$ROOT/build/release/game-client" --package "$DEMO/source-package" \
    --app-data "$ROOT/content/demo/Assets" --data "$DEMO/data" --frames "${DEMO_FRAMES:-180}" "$@"
fi
"$ROOT/build/release/content-pack" --source "$ROOT/content/demo" --package "$DEMO/package"
# Bundle mode asks the version service first. This one names the package's own
# version (nothing to update); dev-server points the package's MainURL at it.
version_of() { sed -n "s/^$1=//p" "$DEMO/package/assets/version.txt" | tr -d '\r'; }
printf '{"update": {"id": "%s.%s", "address": "none"}}\n' \
  "$(version_of Force_Version)" "$(version_of Resource_Version)" > "$DEMO/version-service.json"
"$ROOT/build/release/dev-server" --script "$DEMO/version-service.json" \
  --settings "$DEMO/package/assets/app.txt" -- \
  "$ROOT/build/release/game-client" --package "$DEMO/package" --data "$DEMO/data" \
  --frames "${DEMO_FRAMES:-180}" "$@"
