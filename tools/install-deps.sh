#!/usr/bin/env bash
# Installs the Debian 12 packages that building and testing Jointara need,
# when any is missing. Runs apt-get as root, or through sudo.
set -euo pipefail

packages=(
  cmake g++ make pkg-config
  freeglut3-dev libglu1-mesa-dev libx11-dev libgl1-mesa-dri libimgui-dev
  libgtest-dev libbenchmark-dev
  xvfb xdotool x11-utils imagemagick tesseract-ocr librsvg2-bin fonts-dejavu-core
  python3 python3-ezdxf python3-numpy python3-shapely locales
  gdal-bin libdxflib-dev librecad dxf2gcode
  help2man dpkg-dev file lintian desktop-file-utils man-db
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)

# apt-get gives up at once (status 100) while another apt-get or dpkg holds
# its lock, as an unattended upgrade does after boot: wait for the lock
# instead, up to ten minutes, and fail at once on anything else.
apt_get() {
  local errors status deadline=$((SECONDS + 600)) said=""
  errors=$(mktemp)
  while true; do
    status=0
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive \
      apt-get -o DPkg::Lock::Timeout=600 "$@" 2>"$errors" || status=$?
    if [ "$status" -ne 100 ] || ! grep -q "Could not get lock" "$errors" ||
       [ "$SECONDS" -ge "$deadline" ]; then
      cat "$errors" >&2
      rm -f "$errors"
      return "$status"
    fi
    [ -n "$said" ] || echo "Waiting for another apt-get or dpkg to let go of its lock..." >&2
    said=yes
    sleep 2
  done
}

echo "Installing: ${missing[*]}"
apt_get update -qq
apt_get install -y -qq --no-install-recommends "${missing[@]}"
