#!/usr/bin/env bash
# Prepares the folder of the programs when that is not done yet: the installation
# settings (readable by their owner only), the path of the computer's key file and, on
# a first run, an embedded Firebird database in the installation's data folder and an
# access store with one active access to it (CreaAccesoInicial; the first password it
# protects writes the key file, readable by its owner only or, with [Proteccion] Grupo,
# by that group too).
#
#   prepara_carpeta.sh CARPETA   (the folder that holds Oxtil and CreaAccesoInicial)
set -euo pipefail
bin=$(cd "$1" && pwd)
fuentes=$(cd "$(dirname "$0")/.." && pwd)

ini="$bin/QZInstalacion.ini"
[ -f "$ini" ] || (umask 077; cp "$fuentes/config/QZInstalacion.ini" "$ini")
chmod 600 "$ini"

# The computer's key: a system folder when run as root (one set-up for every user of
# the computer), else the program folder.
clave=$(sed -n 's/^ArchivoClave=//p' "$ini" | head -n1)
if [ -z "$clave" ]; then
  if [ "$(id -u)" -eq 0 ]; then clave=/var/lib/qz/equipo.key; else clave="$bin/equipo.key"; fi
  sed -i "s|^ArchivoClave=.*|ArchivoClave=$clave|" "$ini"
fi

[ -f "$bin/QZ10C.cds" ] || "$bin/CreaAccesoInicial" --carpeta "$bin"
