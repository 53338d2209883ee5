#!/usr/bin/env bash
# Installs what is missing, builds Oxtil, prepares its folder when that is not done yet
# (installation settings, the computer's key file; on a first run an embedded Firebird
# database in the installation's data folder and an access store with one active access
# to it), and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --parallel "${QZ_JOBS:-4}" --target Oxtil CreaAccesoInicial
bin="$PWD/build/bin"

ini="$bin/QZInstalacion.ini"
[ -f "$ini" ] || cp config/QZInstalacion.ini "$ini"
chmod 600 "$ini"

# The computer's key: a system folder when run as root (readable by the computer's users),
# else the program folder (readable by its owner only). Written once.
clave=$(sed -n 's/^ArchivoClave=//p' "$ini" | head -n1)
if [ -z "$clave" ]; then
  if [ "$(id -u)" -eq 0 ]; then clave=/var/lib/qz/equipo.key; else clave="$bin/equipo.key"; fi
  sed -i "s|^ArchivoClave=.*|ArchivoClave=$clave|" "$ini"
fi
if [ ! -f "$clave" ]; then
  mkdir -p "$(dirname "$clave")"
  (umask 077; head -c 32 /dev/urandom >"$clave")
  [ "$(id -u)" -ne 0 ] || chmod 644 "$clave"
fi

[ -f "$bin/QZ10C.cds" ] || "$bin/CreaAccesoInicial"
# run.sh login [FAMILIA]: the login of a family (0 main, 1 inventory, 2 requests, 3 tools)
# shown by a stand-in host over the same access store.
if [ "${1:-}" = login ]; then
  cmake --build build --parallel "${QZ_JOBS:-4}" --target AnfitrionGarvinol
  exec "$bin/AnfitrionGarvinol" login "${2:-0}"
fi
exec "$bin/Oxtil"
