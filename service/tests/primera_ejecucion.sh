#!/usr/bin/env bash
# The set-up's first run as an ordinary user (not root, not in the firebird group): it
# creates the embedded database and the store, Oxtil then lists the access, and the
# settings, key file and store it writes are readable by their owner only. As root the
# run goes to a throw-away account.
#
#   primera_ejecucion.sh FUENTES CARPETA_PROGRAMAS
set -euo pipefail
fuentes=$1
programas=$2

falla() { echo "FALLA: $*" >&2; exit 1; }
modo() { stat -c %a "$1"; }

[ "$(modo "$programas/QZInstalacion.ini")" = 600 ] || falla "the build's settings file is $(modo "$programas/QZInstalacion.ini")"

d=$(mktemp -d)
usuario=""
limpia() {
  rm -rf "$d"
  [ -z "$usuario" ] || userdel "$usuario" 2>/dev/null || true
}
trap limpia EXIT
mkdir -p "$d/scripts" "$d/config" "$d/bin"
cp "$fuentes/scripts/prepara_carpeta.sh" "$d/scripts/"
cp "$fuentes/config/QZInstalacion.ini" "$d/config/"
cp "$programas/OxtilPrueba" "$programas/CreaAccesoInicial" "$d/bin/"

corre=()
if [ "$(id -u)" -eq 0 ]; then
  usuario="qzprueba$$"
  useradd --no-create-home --home-dir "$d" --shell /bin/sh "$usuario"
  chown -R "$usuario" "$d"
  corre=(runuser -u "$usuario" --)
fi
quien=${usuario:-$(id -un)}
[ "$(id -u "$quien")" -ne 0 ] || falla "runs as root"
if id -nG "$quien" | tr ' ' '\n' | grep -qx firebird; then falla "$quien is in the firebird group"; fi

entorno=(env -i "PATH=/usr/bin:/bin" "HOME=$d" "QT_QPA_PLATFORM=offscreen")
"${corre[@]}" "${entorno[@]}" bash "$d/scripts/prepara_carpeta.sh" "$d/bin" || falla "the first run failed"

[ -f "$d/bin/Bases/QZ.fdb" ] || falla "no database"
for f in QZInstalacion.ini equipo.key QZ10C.cds; do
  [ -f "$d/bin/$f" ] || falla "no $f"
  [ "$(modo "$d/bin/$f")" = 600 ] || falla "$f is $(modo "$d/bin/$f")"
done

# The test entry of Oxtil lists the accesses it shows and closes.
"${corre[@]}" "${entorno[@]}" "QZ_OXTIL_VOLCADO=$d/accesos.txt" timeout 120 "$d/bin/OxtilPrueba" 2>/dev/null ||
  falla "Oxtil failed"
[ "$(cat "$d/accesos.txt")" = QZ ] || falla "Oxtil lists: $(cat "$d/accesos.txt" 2>/dev/null)"
echo "OK: $quien"
