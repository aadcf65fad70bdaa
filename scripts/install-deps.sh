#!/usr/bin/env bash
# Installs every Debian package the project needs. Idempotent: runs apt-get update
# once and installs only what is missing. Works as root or through sudo.
set -euo pipefail

packages=(
  build-essential cmake ninja-build ccache pkg-config git
  nlohmann-json3-dev libglm-dev libfmt-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  libbox2d-dev librecast-dev libsdl2-dev libstb-dev fonts-dejavu-core
  libopenal-dev
  libgl-dev libgles-dev libegl-dev libgl1-mesa-dri xvfb xauth
  # HTTPS: the backend client (libcurl with OpenSSL) and the backend stand-in (cpp-httplib).
  libcurl4-openssl-dev libcpp-httplib-dev libssl-dev
  # The fuzz build: clang and its runtime libraries (libclang-rt-14-dev holds libFuzzer,
  # libclang_rt.fuzzer*.a, and clang's sanitizer runtimes).
  clang-14 libclang-rt-14-dev
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ "${#missing[@]}" -eq 0 ]; then
  echo "install-deps: all ${#packages[@]} packages present"
  exit 0
fi

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi

echo "install-deps: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
