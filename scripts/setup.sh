#!/usr/bin/env bash
# Installs the Debian packages the build, the tests, the demo and the
# benchmarks need (bench_update runs curl and openssl as its baselines; the
# layer and header checks are Python; the audio tests and bench_audio use sox,
# the video tests ffmpeg, as their oracle and baseline).
# As root it installs what is missing; otherwise it prints the command and stops.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config clang ccache
  luajit libluajit-5.1-dev lua-cjson-dev lua-lpeg-dev lua-socket-dev
  libasio-dev libcurl4-openssl-dev libssl-dev nlohmann-json3-dev libfmt-dev
  libcpp-httplib-dev libstb-dev libpng-dev zlib1g-dev libutfcpp-dev libicu-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  protobuf-compiler python3-protobuf libprotobuf-dev fonts-dejavu-core
  libvorbis-dev libsamplerate0-dev
  libavformat-dev libavcodec-dev libswscale-dev libswresample-dev
  curl openssl python3 sox ffmpeg
  libegl-dev libgles-dev libegl-mesa0 libgl1-mesa-dri fonts-wqy-microhei
  libsdl2-dev xvfb xauth
  openjdk-17-jdk-headless
  libbullet-dev
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

if [ "$(id -u)" -ne 0 ]; then
  echo "Missing packages. Run as root:" >&2
  echo "  apt-get update && apt-get install -y --no-install-recommends ${missing[*]}" >&2
  exit 1
fi

echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq --no-install-recommends "${missing[@]}"
