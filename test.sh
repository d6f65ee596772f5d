#!/usr/bin/env bash
# Installs what is missing, builds and runs the whole test suite.
set -euo pipefail
cd "$(dirname "$0")"
scripts/preparar.sh
export QT_QPA_PLATFORM=offscreen
# One slot of "cpu" per core: cases that compute take one each; the cases labelled
# espera (they mostly wait on the simulator and on time-outs) need none and run
# beside them, up to four times as many cases at once as there are cores.
nucleos=$(nproc)
cat >build/recursos.json <<FIM
{"version": {"major": 1, "minor": 0}, "local": [{"cpu": [{"id": "0", "slots": $nucleos}]}]}
FIM
ctest --test-dir build --output-on-failure -j"$((4 * nucleos))" --resource-spec-file "$PWD/build/recursos.json" "$@"
