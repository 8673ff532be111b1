#!/usr/bin/env bash
# Installs what is missing, builds the client and the tools, and plays the demo
# the way a player would, against development servers on 127.0.0.1:
#   - content/demo is packed as resource version N (its version.txt) into the
#     package the client runs on (resource mode 1);
#   - content/demo with the content/demo-next overlay (and generated bulk data)
#     is built as version N+1 into a content network layout;
#   - dev-server serves the version service (naming N+1), that content network
#     and a game server, points the package's MainURL at the service, lists
#     its game server and an unreachable one for the server list, and runs
#     game-client from the "Splash" scene with the input script
#     content/demo/input.txt: it picks the first server, agrees to the
#     download on the update screen and clicks the login button; the scripts
#     then talk to the chosen game server and quit.
# The data directory is kept, so a second run finds nothing to update;
# DEMO_FRESH=1 starts from an empty one. DEMO_SOURCE=1 runs the content source
# tree itself (resource mode 0, no update). DEMO_FRAMES=N stops after N frames.
# DEMO_BIN=DIR takes the programs from a build directory instead of building
# (the tests do), DEMO_DIR=DIR works there instead of build/demo,
# DEMO_INPUT=FILE plays another input script (empty: none, a person plays).
# The run's sound is written to demo-sound.wav in the work directory;
# DEMO_AUDIO=device plays it instead (DEMO_AUDIO=null: neither).
# The client runs in the work directory, so the input script's screenshots
# (splash.png, server-list.png, update-screen.png, download-screen.png,
# intro-screen.png, login-screen.png, main-screen.png, main-screen-right.png)
# are left there.
# Arguments are passed on to game-client.
set -euo pipefail
source "$(dirname "$0")/common.sh"

if [ -n "${DEMO_BIN:-}" ]; then
  BIN="$(cd "$DEMO_BIN" && pwd)"
else
  bash "$ROOT/scripts/setup.sh"
  configure_and_build "$ROOT/build/release" all -DCMAKE_BUILD_TYPE=Release -DGC_TESTS=OFF -DGC_BENCH=OFF
  BIN="$ROOT/build/release"
fi

DEMO="${DEMO_DIR:-$ROOT/build/demo}"
if [ "${DEMO_FRESH:-0}" = 1 ]; then rm -rf "$DEMO/data"; fi
mkdir -p "$DEMO/data"
DEMO="$(cd "$DEMO" && pwd)"
# The run starts at the splash; the development build shows the server list.
client_args=(--scene Splash --data "$DEMO/data")
demo_input="${DEMO_INPUT-$ROOT/content/demo/input.txt}"
if [ -n "$demo_input" ]; then client_args+=(--input "$(realpath "$demo_input")"); fi
if [ -n "${DEMO_FRAMES:-}" ]; then client_args+=(--frames "$DEMO_FRAMES"); fi
client_args+=(--audio "${DEMO_AUDIO:-wav:$DEMO/demo-sound.wav}")

version_key() { sed -n "s/^$1=\([^[:space:]]*\).*/\1/p" "$ROOT/content/demo/version.txt"; }
VERSION="$(version_key Resource_Version)"
FORCE="$(version_key Force_Version)"
NEXT=$((VERSION + 1))

if [ "${DEMO_SOURCE:-0}" = 1 ]; then
  # A package of settings only; assets come from the source tree by editor path.
  mkdir -p "$DEMO/source-package/assets"
  sed 's/^ResourceMode=.*/ResourceMode=0/' "$ROOT/content/demo/app.txt" > "$DEMO/source-package/assets/app.txt"
  cp -R "$ROOT/content/demo/Splash" "$DEMO/source-package/assets/"
  # No update in resource mode 0; the version service still gives the scripts
  # the game server's address.
  cat > "$DEMO/dev-server-source.json" <<EOF
{"rules": [{"id": 101, "action": "echo"}], "update": {"id": "$FORCE.$VERSION", "address": "demo"},
 "serverList": {"servers": [
    {"id": 1, "name": "本地服务器", "ip": "127.0.0.1", "port": "{game}"},
    {"id": 2, "name": "维护中的服务器", "ip": "127.0.0.1", "port": "1"}]}}
EOF
  cd "$DEMO"
  exec "$BIN/dev-server" --script "$DEMO/dev-server-source.json" \
    --settings "$DEMO/source-package/assets/app.txt" \
    -- "$BIN/game-client" --package "$DEMO/source-package" --app-data "$ROOT/content/demo/Assets" \
    "${client_args[@]}" "$@"
fi

"$BIN/content-pack" --source "$ROOT/content/demo" --package "$DEMO/package"

# Version N+1: the demo with the overlay's files in place of its own, plus
# bulk data so that the download takes a while (deterministic bytes).
NEXT_SOURCE="$DEMO/next-source"
rm -rf "$NEXT_SOURCE"
cp -R "$ROOT/content/demo" "$NEXT_SOURCE"
cp -R "$ROOT/content/demo-next/." "$NEXT_SOURCE/"
for region in 1 2 3 4; do
  mkdir -p "$NEXT_SOURCE/Assets/Res/World/Region$region"
  head -c 524288 < <(yes "demo region $region of content version $NEXT") \
    > "$NEXT_SOURCE/Assets/Res/World/Region$region/Region$region.bytes"
done
"$BIN/content-pack" --source "$NEXT_SOURCE" --write-maps
rm -rf "$DEMO/network"
"$BIN/content-pack" --source "$NEXT_SOURCE" --network "$DEMO/network" --resource-version "$NEXT"

cd "$DEMO"
# The version service names N+1 at the full content base (SDKType=1 in app.txt).
# Its content network sends about 1 MB a second, so the download (about 2 MB)
# can be seen in progress.
cat > "$DEMO/dev-server.json" <<EOF
{
  "rules": [{"id": 101, "action": "echo"}],
  "update": {
    "id": "$FORCE.$NEXT",
    "address": "{cdn0}/demo",
    "cdn": [{"root": "$DEMO/network", "prefix": "/demo", "bytesPerSecond": 1048576}]
  },
  "serverList": {"servers": [
    {"id": 1, "name": "本地服务器", "ip": "127.0.0.1", "port": "{game}"},
    {"id": 2, "name": "维护中的服务器", "ip": "127.0.0.1", "port": "1"}]}
}
EOF
exec "$BIN/dev-server" --script "$DEMO/dev-server.json" --settings "$DEMO/package/assets/app.txt" \
  -- "$BIN/game-client" --package "$DEMO/package" "${client_args[@]}" "$@"
