#!/usr/bin/env bash
# Installs every package the build, the tests and the benchmarks need.
# Root uses apt-get directly, anyone else through sudo. Packages already
# present are skipped, so a second run costs nothing.
set -euo pipefail

packages=(
  build-essential cmake make pkg-config
  libboost-dev
  libgtest-dev libgmock-dev googletest
  libbenchmark-dev
  python3 python3-crcmod python3-intelhex
  srecord binutils
  rhash nettle-bin php-cli openssl
  clang libclang-rt-dev
  procps util-linux
  time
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

if [ "$(id -u)" -eq 0 ]; then
  SUDO=()
else
  SUDO=(sudo)
fi

echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${SUDO[@]}" apt-get update -qq
"${SUDO[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
