#!/usr/bin/env bash
# Makes seed files with ImageMagick and runs the picture fuzz targets.
#   bash tests/fuzz/run.sh [build-dir] [seconds per target]
set -euo pipefail
BUILD=${1:-build-fuzz}
SECONDS_EACH=${2:-300}
CONVERT=/usr/bin/convert
work="$BUILD/fuzz-work"
mkdir -p "$work/seeds-bmp" "$work/seeds-gifjpeg" "$work/seeds-png" "$work/corpus-bmp" "$work/corpus-gifjpeg" \
  "$work/corpus-png" "$work/crashes"

src="$work/src.png"
"$CONVERT" -size 19x11 -seed 9 plasma: "$src"
b="$work/seeds-bmp"
"$CONVERT" "$src" -type TrueColor "BMP3:$b/24.bmp"
"$CONVERT" "$src" -colors 200 "BMP3:$b/8.bmp"
"$CONVERT" "$src" -colors 16 "BMP3:$b/4.bmp"
"$CONVERT" "$src" -colors 2 "BMP3:$b/1.bmp"
"$CONVERT" "$src" -colors 100 -compress RLE "BMP3:$b/rle8.bmp"
"$CONVERT" "$src" -colors 16 "BMP2:$b/os2.bmp"
"$CONVERT" "$src" -define bmp:subtype=RGB565 "BMP:$b/565.bmp"
"$CONVERT" "$src" -alpha set "BMP:$b/argb.bmp"
g="$work/seeds-gifjpeg"
"$CONVERT" "$src" -colors 40 "$g/plain.gif"
"$CONVERT" "$src" -colors 40 -interlace GIF "$g/interlaced.gif"
"$CONVERT" -delay 5 "$src" -colors 8 "$src" -negate -page 30x20+3+4 "$g/anim.gif"
"$CONVERT" "$src" -quality 60 "$g/baseline.jpg"
"$CONVERT" "$src" -quality 60 -interlace Plane "$g/progressive.jpg"
"$CONVERT" "$src" -colorspace Gray "$g/gray.jpg"
"$CONVERT" "$src" -colorspace CMYK "$g/cmyk.jpg"
p="$work/seeds-png"
"$CONVERT" "$src" "PNG24:$p/rgb.png"
"$CONVERT" "$src" -alpha set -channel A -fx 'i/w' +channel "PNG32:$p/rgba.png"
"$CONVERT" "$src" -alpha set -channel A -fx 'j/h' +channel -depth 16 "PNG64:$p/rgba16.png"
"$CONVERT" "$src" -depth 16 "PNG48:$p/rgb16.png"
"$CONVERT" "$src" -colors 30 "PNG8:$p/palette.png"
"$CONVERT" "$src" -alpha set -channel A -fx 'i<5?0:1' +channel -colors 30 "PNG8:$p/palette-trns.png"
"$CONVERT" "$src" -colorspace Gray -depth 2 "$p/gray2.png"
"$CONVERT" "$src" -colorspace Gray -alpha set -channel A -fx 'i/w' +channel "$p/gray-alpha.png"
"$CONVERT" "$src" -alpha set -channel A -fx 'i/w' +channel -interlace PNG "PNG32:$p/interlaced.png"

run() {
  local target=$1 corpus=$2 seeds=$3
  echo "== $target for ${SECONDS_EACH}s"
  "$BUILD/tests/fuzz/$target" "$corpus" "$seeds" -max_total_time="$SECONDS_EACH" \
    -rss_limit_mb=2048 -timeout=10 -max_len=65536 -print_final_stats=1 \
    -artifact_prefix="$work/crashes/$target-" 2>&1 | grep -E "^#[0-9]+ +DONE|^Done|stat::|ERROR|SUMMARY|crash|leak" || true
}
run fuzz_bmp "$work/corpus-bmp" "$work/seeds-bmp"
run fuzz_gif_jpeg "$work/corpus-gifjpeg" "$work/seeds-gifjpeg"
run fuzz_png "$work/corpus-png" "$work/seeds-png"
echo "artifacts (empty if nothing was found):"
ls -la "$work/crashes"
