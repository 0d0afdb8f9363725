#!/usr/bin/env bash
# One BMP load plus one BMP save of a 4000x3000 picture by vopa's picture
# code, against ImageMagick's `convert in.bmp BMP3:out.bmp` on the same file,
# run alternately in one go. Prints each run and the medians (milliseconds).
#   bash bench/compare_bmp.sh [runs]
set -euo pipefail
cd "$(dirname "$0")/.."
RUNS=${1:-7}
BUILD_DIR=${BUILD_DIR:-build}
CONVERT=/usr/bin/convert
cmake --build "$BUILD_DIR" --target bmp_roundtrip >/dev/null
tool="$BUILD_DIR/bench/bmp_roundtrip"
work=$(mktemp -d /tmp/vopa-compare-bmp.XXXXXX)
trap 'rm -rf "$work"' EXIT
"$tool" --make 4000 3000 "$work/in.bmp"

# shellcheck source=bench/timing.sh
. bench/timing.sh

# Warm the page cache and both programs once.
"$tool" "$work/in.bmp" "$work/ours.bmp"
"$CONVERT" "$work/in.bmp" "BMP3:$work/magick.bmp"
cmp -s "$work/ours.bmp" "$work/in.bmp" || echo "note: our output differs from the input file"

ours=() magick=()
for i in $(seq "$RUNS"); do
  ours+=("$(ms "$tool" "$work/in.bmp" "$work/ours.bmp")")
  magick+=("$(ms "$CONVERT" "$work/in.bmp" "BMP3:$work/magick.bmp")")
  echo "run $i: vopa ${ours[-1]} ms, ImageMagick ${magick[-1]} ms"
done
mo=$(printf '%s\n' "${ours[@]}" | median)
mm=$(printf '%s\n' "${magick[@]}" | median)
echo "median of $RUNS: vopa load+save ${mo} ms, ImageMagick convert ${mm} ms"
if [ "$mo" -le "$mm" ]; then echo "ok: vopa is no slower"; else echo "SLOWER than ImageMagick"; exit 1; fi
