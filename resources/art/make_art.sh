#!/usr/bin/env bash
# Renders the program's artwork: every src/*.svg becomes a PNG of the same
# size beside this script, drawn at 16x and scaled down for clean edges. The
# tool cursors are composed here from a cross hair (hot spot 8, 8) and the
# tool's own picture. Needs ImageMagick and rsvg-convert (librsvg2-bin).
# Run it after editing a source and commit the PNGs with it; the build
# compiles the PNGs in through art.qrc.
set -euo pipefail
cd "$(dirname "$0")"
CONVERT=/usr/bin/convert

render() {  # svg png width height
  "$CONVERT" -background none -density 1536 "$1" -resize "${3}x${4}!" -depth 8 "PNG32:$2"
}

size_of() { sed -n 's/.*<svg[^>]* width="\([0-9]*\)" height="\([0-9]*\)".*/\1 \2/p' "$1" | head -1; }

for svg in src/*.svg; do
  name=$(basename "$svg" .svg)
  read -r w h < <(size_of "$svg")
  render "$svg" "$name.png" "$w" "$h"
done

# The program's icon for the desktop's icon theme, at the sizes menus and
# file managers ask for, and the drawing itself for any other size.
for n in 16 22 24 32 48 64 128 256; do
  mkdir -p "../icons/hicolor/${n}x${n}/apps"
  render src/vopa.svg "../icons/hicolor/${n}x${n}/apps/vopa.png" "$n" "$n"
done
mkdir -p ../icons/hicolor/scalable/apps
cp src/vopa.svg ../icons/hicolor/scalable/apps/vopa.svg

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
for i in $(seq 1 13); do
  body=$(sed -n '/<!--icon-->/,/<!--\/icon-->/p' "src/tool_$i.svg" | sed 's/id="g"/id="cg"/; s/url(#g)/url(#cg)/')
  cat > "$tmp/cursor_$i.svg" <<SVG
<svg xmlns="http://www.w3.org/2000/svg" width="32" height="32" viewBox="0 0 32 32">
<path d="M8 1 V6 M8 10 V15 M1 8 H6 M10 8 H15" stroke="#ffffff" stroke-width="3" stroke-linecap="square"/>
<path d="M8 1 V6 M8 10 V15 M1 8 H6 M10 8 H15" stroke="#000000" stroke-width="1"/>
<rect x="13" y="13" width="18" height="18" rx="2" fill="#ffffff" fill-opacity="0.85" stroke="#22303f" stroke-width="0.8"/>
<g transform="translate(14 14) scale(0.6667)">
$body
</g>
</svg>
SVG
  render "$tmp/cursor_$i.svg" "cursor_$i.png" 32 32
done

{
  echo '<!DOCTYPE RCC><RCC version="1.0">'
  echo '<qresource prefix="/art">'
  for png in *.png; do echo "  <file>$png</file>"; done
  echo '</qresource>'
  echo '</RCC>'
} > ../art.qrc
sed -i 's#<file>\(.*\)</file>#<file alias="\1">art/\1</file>#' ../art.qrc
