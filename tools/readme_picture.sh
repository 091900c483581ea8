#!/usr/bin/env bash
# Draws the README's picture of a jointed layout: the exporter's own SVG,
# rendered to PNG by librsvg, so the picture is always what the program
# writes. Run it after changing the joints or the writers, and commit the PNG.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/build.sh >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The command the README shows beside the picture.
build/cli/jointara-export --joints finger --units mm --width 160 --height 90 --depth 110 \
  --thickness 6 --kerf 0.2 --sheet-width 300 --sheet-length 450 --layout pack --gap 6 \
  --format svg -o "$work/jointed.svg"
rsvg-convert -w 900 --background-color white -o docs/jointed_layout.png "$work/jointed.svg"
echo "docs/jointed_layout.png"
