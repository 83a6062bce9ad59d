#!/usr/bin/env bash
# Renders packaging/vireo.svg into the hicolor PNG sizes of packaging/icons/ (committed, so the
# build needs no SVG renderer). Run it again after changing the drawing; needs rsvg-convert
# (Debian package librsvg2-bin).
set -euo pipefail
cd "$(dirname "$0")"
for size in 16 22 24 32 48 64 128 256; do
  mkdir -p "icons/${size}x${size}"
  rsvg-convert -w "$size" -h "$size" vireo.svg -o "icons/${size}x${size}/vireo.png"
done
