#!/usr/bin/env bash
# Installs every Debian package that the build, the program and the tests need.
# Quick when everything is already there: apt-get runs only for what is missing.
set -euo pipefail

packages=(
  cmake g++ pkg-config git ccache
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev libqt6svg6 qt6-qpa-plugins
  libgl-dev libvulkan-dev
  libusb-1.0-0-dev
  nlohmann-json3-dev
  umockdev libumockdev-dev libglib2.0-dev
  fonts-dejavu-core
  xvfb xauth x11-apps x11-utils imagemagick xdotool
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" -ne 0 ]; then
    echo "setup: missing packages: ${missing[*]} (run as root to install them)" >&2
    exit 1
  fi
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq "${missing[@]}"
fi
