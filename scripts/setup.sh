#!/usr/bin/env bash
# Installs everything Vireo needs to build, test and run on a fresh Debian 12 machine.
# Safe to run again: apt-get skips what is already there.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-serialport-dev qt6-svg-dev libqt6svg6
  libasound2-dev libjpeg62-turbo-dev
  googletest libgtest-dev libbenchmark-dev
  xvfb xauth fonts-wqy-microhei pulseaudio alsa-utils
  pulseaudio-utils libasound2-plugins espeak-ng sox
  qt6-translations-l10n
  clang libclang-rt-14-dev clang-format
  lirc lirc-compat-remotes ir-keytable
  dpkg-dev file desktop-file-utils appstream
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update
  $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
fi
