#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the programs need.
# Idempotent: does nothing when every package is already there.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config clang clang-format
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  libudev-dev libxkbcommon-dev libxkbcommon-x11-dev libxcb-xkb-dev libx11-dev xkb-data
  xvfb x11-xkb-utils
  libpugixml-dev
  libsystemd-dev dbus
  libxcb1-dev libxcb-res0-dev nlohmann-json3-dev
  libwayland-dev libwayland-bin wayland-protocols sway weston xwayland
  libsystemd-dev dbus-daemon python3-dbusmock nodejs
  libcairo2-dev libpango1.0-dev libfontconfig-dev libpng-dev libjpeg62-turbo-dev libgif-dev
  fonts-dejavu-core fonts-liberation2 fonts-noto-cjk
  libsdl2-dev libxext-dev xdotool
  libglib2.0-dev shared-mime-info adwaita-icon-theme
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
