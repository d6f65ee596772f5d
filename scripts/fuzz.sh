#!/usr/bin/env bash
# Builds the libFuzzer targets with clang into build-fuzz/ and runs each for the
# given number of seconds (default 30) on one core, from its corpus in
# fuzz/corpus/<target>, printing the runs per second of each and the coverage it
# reached (cov: edges, ft: features). Exit status non-zero on any crash.
#   scripts/fuzz.sh [SEGUNDOS] [--minimizar]   --minimizar: merge what the run found
#                                              into fuzz/corpus, keeping a minimal set
#   scripts/fuzz.sh --compilar                 only builds the targets
set -euo pipefail
cd "$(dirname "$0")/.."
raiz=$(pwd)
segundos=30
tamanho_max=1024
minimizar=0
compilar=0
for a in "$@"; do
  case "$a" in
    --minimizar) minimizar=1 ;;
    --compilar) compilar=1 ;;
    *) segundos="$a" ;;
  esac
done
if ! command -v clang++ >/dev/null; then
  echo "clang++ não encontrado: fuzzing não executado"; exit 0
fi
cmake -S fuzz -B build-fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build-fuzz -j"$(nproc)" >/dev/null
[ "$compilar" -eq 1 ] && exit 0

for executavel in build-fuzz/fuzz_*; do
  [ -f "$executavel" ] && [ -x "$executavel" ] || continue
  alvo=$(basename "$executavel")
  nome=${alvo#fuzz_}
  corpus=fuzz/corpus/$nome
  mkdir -p "$corpus"
  trabalho=$(mktemp -d)
  cp -r "$corpus"/. "$trabalho"/ 2>/dev/null || true
  saida=$(mktemp)
  tempos=$(mktemp)
  set +e
  # Heap reports without allocation stacks (much faster mallocs); rerun a crash
  # input with the default ASAN_OPTIONS for them.
  TIMEFORMAT='%U %S'
  # Inputs up to 1 KiB: four packets of the largest size, or a long run of answers
  # (the command sets keep their state from one input to the next); longer inputs
  # only made each run slower.
  { time (cd build-fuzz && ASAN_OPTIONS=detect_leaks=0:malloc_context_size=0 QT_QPA_PLATFORM=offscreen \
    ./"$alvo" -max_total_time="$segundos" -max_len="$tamanho_max" -detect_leaks=0 -print_final_stats=1 "$trabalho" >"$saida" 2>&1) ; } 2>"$tempos"
  codigo=$?
  set -e
  if [ "$codigo" -ne 0 ]; then
    tail -n 60 "$saida"; echo "falha encontrada pelo fuzzing em $alvo"; exit 1
  fi
  # "Done N runs in S second(s)"; per second of the core it had (on a busy machine
  # the wall clock says more about the neighbours than about the target).
  read -r execucoes tempo < <(sed -n 's/^Done \([0-9]*\) runs in \([0-9]*\) second.*/\1 \2/p' "$saida" | tail -n 1)
  read -r usuario sistema < <(tail -n 1 "$tempos")
  # Coverage reached: the last "cov: N ft: M" libFuzzer printed.
  read -r cov ft < <(sed -n 's/.* cov: \([0-9]*\) ft: \([0-9]*\).*/\1 \2/p' "$saida" | tail -n 1)
  awk -v a="$alvo" -v n="${execucoes:-0}" -v t="${tempo:-0}" -v u="${usuario:-0}" -v s="${sistema:-0}" \
      -v cov="${cov:-0}" -v ft="${ft:-0}" 'BEGIN {
    cpu = u + s; if (cpu <= 0) cpu = 0.001; if (t <= 0) t = 1
    printf "%-30s %10d execuções em %3d s (%.1f s de CPU): %8.0f execuções/s de CPU, %8.0f por s de relógio; cov %d ft %d\n",
           a, n, t, cpu, n / cpu, n / t, cov, ft }'
  rm -f "$tempos"
  if [ "$minimizar" -eq 1 ]; then
    novo=$(mktemp -d)
    (cd build-fuzz && ASAN_OPTIONS=detect_leaks=0 ./"$alvo" -merge=1 -max_len="$tamanho_max" "$novo" "$raiz/$corpus" "$trabalho" \
      >/dev/null 2>&1)
    rm -rf "$corpus"; mkdir -p "$corpus"
    for f in "$novo"/*; do [ -e "$f" ] && cp "$f" "$corpus"/; done
    rm -rf "$novo"
    echo "  corpus: $(ls "$corpus" | wc -l) entradas"
  fi
  rm -rf "$trabalho" "$saida"
done
