#!/usr/bin/env bash
# Installs the Debian packages Velnora needs to build, run and test, when any
# of them is missing. Usage: scripts/deps.sh
set -euo pipefail

packages=(
  cmake make g++ pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev libqt6svg6 libgl-dev
  libcurl4-openssl-dev libfontconfig-dev
  fonts-dejavu-core
  python3 python3-pyftpdlib python3-openssl
  xdg-utils
  desktop-file-utils appstream dpkg-dev man-db lintian
  qt6-translations-l10n
  at-spi2-core python3-pyatspi dbus-daemon xvfb xauth
  poppler-utils
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -q
  "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
