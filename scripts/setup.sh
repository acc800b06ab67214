#!/usr/bin/env bash
# Installs the Debian packages the build, the program and the tests need, when missing.
set -euo pipefail
PACKAGES=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev libqt6sql6-sqlite libqt6sql6-odbc
  libsqlite3-dev unixodbc-dev libsqliteodbc tdsodbc
  libxlsxwriter-dev libsodium-dev ccache lld
  poppler-utils xvfb xauth fonts-dejavu-core fonts-liberation2 fontconfig
  qt6-translations-l10n
  openbox x11-utils xdotool
  zbar-tools unzip
)
# lld: links the test programs several times faster than ld.bfd (cmake/QuandroBuild.cmake).
# qt6-translations-l10n: Qt's German texts (file, colour and print dialogs, context menus).
# openbox, x11-utils (xprop), xdotool: the tests on a virtual X server with a window manager
# (scripts/xvfb-openbox.sh).
# zbar-tools (zbarimg): the barcode tests decode the drawn codes. unzip: the tests read
# the sheets of written workbooks (.xlsx is a zip of XML parts).
missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  SUDO=""
  if [ "$(id -u)" != "0" ]; then SUDO="sudo"; fi
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
