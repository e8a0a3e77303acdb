#!/usr/bin/env bash
# scripts/setup.sh [build|test]
#
# Installs the packages one job needs:
#   build  what building and running the tool take: the compiler, CMake and
#          Boost (`make`, `make demo`, `make install`);
#   test   the build packages and, on top, GoogleTest, Google Benchmark, the
#          fuzzing compiler and the independent tools the tests compare
#          against (`make test`, bench/run). This is the default.
# Root uses apt-get directly, anyone else through sudo. Packages already
# present are skipped, so a second run costs nothing.
set -euo pipefail

build_packages=(
  build-essential cmake make
  libboost-dev
)
test_packages=(
  libgtest-dev libgmock-dev googletest
  libbenchmark-dev
  python3 python3-crcmod python3-intelhex
  srecord binutils
  rhash nettle-bin php-cli openssl
  clang libclang-rt-dev
  procps util-linux
  time
)

case "${1:-test}" in
  build) packages=("${build_packages[@]}") ;;
  test)  packages=("${build_packages[@]}" "${test_packages[@]}") ;;
  *) echo "usage: scripts/setup.sh [build|test]" >&2; exit 2 ;;
esac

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
