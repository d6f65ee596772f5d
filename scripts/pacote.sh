#!/usr/bin/env bash
# Builds the Debian package build/rozavorovir_<versão>_amd64.deb and checks it:
# the desktop entry and the AppStream metadata validate, and the CLI installed
# from the package into a scratch root answers --help.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/preparar.sh
(cd build && cpack -G DEB >/dev/null)
deb=$(ls -t build/rozavorovir_*_amd64.deb | head -n1)
echo "Pacote: $deb"

raiz=$(mktemp -d)
trap 'rm -rf "$raiz"' EXIT
dpkg-deb -x "$deb" "$raiz"
desktop-file-validate "$raiz"/usr/share/applications/*.desktop
appstreamcli validate --no-net --explain "$raiz"/usr/share/metainfo/*.metainfo.xml >/dev/null
for n in 16 32 48 256; do test -s "$raiz/usr/share/icons/hicolor/${n}x${n}/apps/rozavorovir.png"; done
for p in rozavorovir rozavorovir-cli rozavorovir-simulador; do test -s "$raiz/usr/share/man/man1/$p.1"; done
depende=$(dpkg-deb -f "$deb" Depends)
for d in libqt6sql6-ibase libqt6keychain1; do [[ $depende == *"$d"* ]] || { echo "Falta a dependência $d." >&2; exit 1; }; done
# Whole output first: a reader that stops early would end the CLI with SIGPIPE.
ajuda=$("$raiz"/usr/bin/rozavorovir-cli --help)
printf '%s\n' "${ajuda%%$'\n'*}"
echo "Pacote conferido."
