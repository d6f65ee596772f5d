#!/usr/bin/env bash
# Builds the libFuzzer targets with clang into build-fuzz/ and runs each for
# the given number of seconds (default 30). Exit status non-zero on any crash.
set -euo pipefail
cd "$(dirname "$0")/.."
segundos="${1:-30}"
if ! command -v clang++ >/dev/null; then
  echo "clang++ não encontrado: fuzzing não executado"; exit 0
fi
cmake -S fuzz -B build-fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build-fuzz -j"$(nproc)" >/dev/null
for alvo in fuzz_enquadrador fuzz_arquivo fuzz_comandos fuzz_link; do
  nome=${alvo#fuzz_}
  trabalho=$(mktemp -d)
  cp -r fuzz/corpus/"$nome"/. "$trabalho"/ 2>/dev/null || true
  echo "== $alvo ($segundos s)"
  saida=$(mktemp)
  set +e
  (cd build-fuzz && ASAN_OPTIONS=detect_leaks=0 QT_QPA_PLATFORM=offscreen \
    ./"$alvo" -max_total_time="$segundos" -max_len=4096 -print_final_stats=1 "$trabalho" >"$saida" 2>&1)
  codigo=$?
  set -e
  grep -E "stat::number_of_executed_units|Done" "$saida" || true
  if [ "$codigo" -ne 0 ]; then
    tail -n 60 "$saida"; echo "falha encontrada pelo fuzzing em $alvo"; exit 1
  fi
  rm -rf "$trabalho" "$saida"
done
