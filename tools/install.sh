#!/usr/bin/env bash
# Sets up, builds, packages Jointara as a .deb and installs it with apt-get,
# which brings in the libraries it depends on (as root, or through sudo).
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh
tools/build.sh
rm -rf build/package
cpack --config build/CPackConfig.cmake -G DEB -B build/package
sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
"${sudo[@]}" apt-get install -y --no-install-recommends ./build/package/jointara_*.deb
