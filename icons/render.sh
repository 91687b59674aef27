#!/usr/bin/env bash
# Renders every icon of the application from icon.svg (needs rsvg-convert, Debian package librsvg2-bin).
# The PNGs are committed; run this again only when icon.svg changes. 128x128@2x.png is the 256-pixel size.
set -euo pipefail
cd "$(dirname "$0")"
for size in 16 32 48 64 128; do
  rsvg-convert -w "$size" -h "$size" icon.svg -o "${size}x${size}.png"
done
rsvg-convert -w 256 -h 256 icon.svg -o 128x128@2x.png
