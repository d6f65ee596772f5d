#!/usr/bin/env bash
# Installs whatever is missing on a Debian 12 machine and builds into build/.
set -euo pipefail
cd "$(dirname "$0")/.."

pacotes=(cmake ninja-build g++ pkg-config
         qt6-base-dev qt6-serialport-dev libqt6sql6-ibase qt6-translations-l10n
         firebird3.0-server-core libfbclient2 firebird-dev
         libgtest-dev libgmock-dev libbenchmark-dev
         socat xvfb xauth fonts-dejavu-core libgl-dev clang libclang-rt-14-dev
         dpkg-dev desktop-file-utils appstream libsodium-dev qtkeychain-qt6-dev
         firebird3.0-server firebird3.0-utils)
faltando=()
for p in "${pacotes[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || faltando+=("$p")
done
if ((${#faltando[@]})); then
  echo "Instalando: ${faltando[*]}"
  sudo_=""
  [ "$(id -u)" -eq 0 ] || sudo_="sudo"
  $sudo_ env DEBIAN_FRONTEND=noninteractive apt-get update -qq
  $sudo_ env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${faltando[@]}"
fi

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE="${CMAKE_BUILD_TYPE:-RelWithDebInfo}" >/dev/null
cmake --build build -j"$(nproc)"
# The fuzz targets (clang, sanitizers) for the suite's short fuzzing run.
scripts/fuzz.sh --compilar
