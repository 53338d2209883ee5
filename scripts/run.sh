#!/usr/bin/env bash
# Installs what is missing, builds Oxtil and libGarvinol.so beside it, prepares its folder when that is not done yet
# (scripts/prepara_carpeta.sh: installation settings, the computer's key file; on a first
# run an embedded Firebird database in the installation's data folder and an access store
# with one active access to it), and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --parallel "${QZ_JOBS:-4}" --target Oxtil Garvinol CreaAccesoInicial
bin="$PWD/build/bin"
bash scripts/prepara_carpeta.sh "$bin"
# run.sh login [FAMILIA]: the login of a family (0 main, 1 inventory, 2 requests, 3 tools)
# shown by a stand-in host over the same access store.
if [ "${1:-}" = login ]; then
  cmake --build build --parallel "${QZ_JOBS:-4}" --target AnfitrionGarvinol
  exec "$bin/AnfitrionGarvinol" login "${2:-0}"
fi
exec "$bin/Oxtil"
