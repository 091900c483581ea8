#!/usr/bin/env bash
# Installs the Debian 12 packages that building and testing Jointara need,
# when any is missing. Runs apt-get as root, or through sudo.
set -euo pipefail

packages=(
  cmake g++ make pkg-config
  freeglut3-dev libglu1-mesa-dev libx11-dev libgl1-mesa-dri libimgui-dev
  libgtest-dev libbenchmark-dev
  xvfb xdotool x11-utils imagemagick tesseract-ocr librsvg2-bin fonts-dejavu-core
  python3 python3-ezdxf python3-numpy python3-shapely
  help2man dpkg-dev file lintian desktop-file-utils man-db
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
echo "Installing: ${missing[*]}"
"${sudo[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
