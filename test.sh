#!/usr/bin/env bash
# Installs what is missing, builds and runs the whole test suite.
set -euo pipefail
cd "$(dirname "$0")"
scripts/preparar.sh
export QT_QPA_PLATFORM=offscreen
# Up to four times as many cases at once as there are cores: the cases that
# compute each take a core's slot of build/recursos.json (written by CMake), the
# waiting ones (label espera) none.
ctest --test-dir build --output-on-failure -j"$((4 * $(nproc)))" "$@"
