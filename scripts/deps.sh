#!/usr/bin/env bash
# Installs the Debian 12 packages the program needs to build, run and test,
# and any further packages named as arguments.
set -euo pipefail
pkgs=(g++ cmake ninja-build qt6-base-dev qt6-charts-dev libqt6opengl6-dev
      libsimpleini-dev zlib1g-dev libgtest-dev libbenchmark-dev
      qt6-qpa-plugins libqt6svg6 qt6-svg-dev fonts-dejavu-core python3
      qt6-translations-l10n "$@")
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO=sudo
$SUDO apt-get update -q
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
