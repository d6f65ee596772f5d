#!/usr/bin/env bash
# Installs what is missing, builds and starts the console.
set -euo pipefail
cd "$(dirname "$0")"
scripts/preparar.sh
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "Sem display gráfico: iniciando sob xvfb-run."
  exec xvfb-run -a build/rozavorovir "$@"
fi
exec build/rozavorovir "$@"
