#!/usr/bin/env bash
# Installs every Debian 12 package the project needs that is missing. Idempotent: packages that are
# already installed are left alone. As root it runs apt-get itself; otherwise it prints the command.
set -euo pipefail

packages=(
  # tool chain
  build-essential g++ cmake make pkg-config git clang clang-format libclang-rt-14-dev
  # engine libraries
  libbox2d-dev libpolyclipping-dev libflatbuffers-dev flatbuffers-compiler
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev
  libcurl4-openssl-dev ca-certificates nlohmann-json3-dev libsodium-dev libglu1-mesa-dev
  libfribidi-dev
  # tests and benchmarks
  libgtest-dev libgmock-dev googletest libbenchmark-dev libcpp-httplib-dev
  # the content generators in tools/ (a content test runs them)
  python3
  # fonts: Latin, Hangul and Arabic scripts each need their own
  fonts-dejavu-core fonts-noto-core fonts-nanum
  # running the window without a display; the X test extension lets a test click in it
  xvfb xauth libxtst6
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

cmd="apt-get install -y --no-install-recommends ${missing[*]}"
if [ "$(id -u)" -ne 0 ]; then
  echo "Missing packages. Run as root:" >&2
  echo "  apt-get update && $cmd" >&2
  exit 1
fi

echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
# shellcheck disable=SC2086
$cmd
