#!/usr/bin/env bash
# Installs the Debian packages that the build and the tests need; safe to run again.
set -euo pipefail
packages=(qt6-base-dev libqt6sql6-ibase libqt6sql6-mysql libqt6sql6-odbc qt6-l10n-tools qt6-tools-dev
  firebird3.0-server firebird3.0-server-core firebird3.0-utils libfbclient2 firebird-dev mariadb-server
  libmariadb-dev unixodbc-dev tdsodbc odbc-mdbtools libssl-dev libqrencode-dev qt6-image-formats-plugins
  libfreexl-dev libzip-dev libcurl4-openssl-dev libgtest-dev ninja-build cmake xvfb python3
  mdbtools-dev libqt6sql6-sqlite libsqliteodbc libsqlite3-dev zbar-tools python3-pyftpdlib python3-openssl openssl)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
