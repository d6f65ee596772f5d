#!/usr/bin/env bash
# Layering check: what each folder may include from the others.
#   link <- register;  link <- imagem/campos/comparacao/modelos <- ui <- models <- shell
# The shell and the CLI reach the models only through their registration file.
set -uo pipefail
cd "$(dirname "$0")/.."
modelos="pabx|condominio|condominio32"
falhas=0

# confere PASTA PERMITIDO [EXCECAO]: every '#include "x/..."' in PASTA names a
# top folder matching PERMITIDO (an extended regex), unless the file is EXCECAO.
confere() {
  local pasta=$1 permitido=$2 excecao=${3:-}
  [ -d "$pasta" ] || return 0
  while IFS= read -r linha; do
    local arquivo=${linha%%:*}
    [ -n "$excecao" ] && [[ "$arquivo" == $excecao ]] && continue
    local alvo
    alvo=$(sed -E 's/.*#include "([^/"]+)\/.*/\1/' <<<"$linha")
    [[ "$linha" =~ \#include\ \"[^/\"]+/ ]] || continue
    if ! [[ "$alvo" =~ ^($permitido)$ ]]; then
      echo "camada violada: $linha"
      falhas=$((falhas + 1))
    fi
  done < <(grep -rHn '^#include "' "$pasta" --include='*.h' --include='*.cpp')
}

confere src/link "link"
confere src/register "link|register"
confere src/imagem "link|imagem"
confere src/campos "link|imagem|campos"
confere src/comparacao "link|imagem|campos|comparacao"
confere src/modelos "link|imagem|campos|comparacao|modelos"
confere src/ui "link|imagem|campos|comparacao|modelos|ui"
confere src/pabx "link|imagem|campos|comparacao|modelos|ui|pabx"
confere src/condominio "link|imagem|campos|comparacao|modelos|ui|condominio"
confere src/condominio32 "link|imagem|campos|comparacao|modelos|ui|condominio|condominio32"
confere src/shell "link|register|imagem|campos|comparacao|modelos|ui|shell" "src/shell/tmodelosconsole.cpp"
confere tools/cli "link|register|imagem|campos|comparacao|modelos" "tools/cli/tmodeloscli.cpp"

if ((falhas)); then
  echo "$falhas inclusões fora das camadas"
  exit 1
fi
echo "camadas em ordem"
