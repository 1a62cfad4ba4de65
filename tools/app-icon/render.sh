#!/usr/bin/env bash
# Renders the application icon's PNG sizes (hicolor theme layout) and the Windows .ico from the SVG
# sources in assets/icons/app. The results are committed; run this by hand after changing an SVG.
# Needs rsvg-convert (librsvg2-bin) and icotool (icoutils).
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
icons=$(cd "$here/../../assets/icons/app" && pwd)
id=net.drevik.orlu

for size in 16 22 24 32 48 64 128 256; do
  # Below 32 pixels the detailed drawing turns to mush; the small one keeps each part a pixel wide.
  source="$icons/$id.svg"
  ((size <= 24)) && source="$icons/$id-small.svg"
  mkdir -p "$icons/hicolor/${size}x${size}/apps"
  rsvg-convert --width "$size" --height "$size" "$source" \
    --output "$icons/hicolor/${size}x${size}/apps/$id.png"
done
mkdir -p "$icons/hicolor/scalable/apps"
cp "$icons/$id.svg" "$icons/hicolor/scalable/apps/$id.svg"

# Windows shows 16 to 48 in lists and the task bar and 256 in large views.
icotool --create --output "$icons/$id.ico" \
  "$icons"/hicolor/{16x16,24x24,32x32,48x48,64x64,128x128}/apps/$id.png \
  --raw="$icons/hicolor/256x256/apps/$id.png"
