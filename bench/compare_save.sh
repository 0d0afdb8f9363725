#!/usr/bin/env bash
# Saving Photo(4000, 3000) as PNG, JPEG and GIF: vopa_bench's BM_Save*
# beside ImageMagick's convert writing the same picture from an MPC file in
# the page cache, less the same command writing to null:, run alternately in
# one go. Prints each run, the medians (milliseconds), the file sizes and
# each goal:
#   PNG   at most half ImageMagick's time, a file at most 1.15x its size
#   JPEG  at most ImageMagick's time (-quality 92 -sampling-factor 1x1)
#   GIF   at most ImageMagick's time
#   bash bench/compare_save.sh [runs]
set -euo pipefail
cd "$(dirname "$0")/.."
RUNS=${1:-5}
BUILD_DIR=${BUILD_DIR:-build}
CONVERT=/usr/bin/convert
cmake --build "$BUILD_DIR" --target vopa_bench bmp_roundtrip >/dev/null
bench="$BUILD_DIR/bench/vopa_bench"
work=$(mktemp -d /tmp/vopa-compare-save.XXXXXX)
trap 'rm -rf "$work"' EXIT
"$BUILD_DIR/bench/bmp_roundtrip" --make 4000 3000 "$work/in.bmp"
"$CONVERT" "$work/in.bmp" "$work/in.mpc"
cat "$work/in.cache" >/dev/null  # into the page cache

# shellcheck source=bench/timing.sh
. bench/timing.sh
# One iteration of each of our save benchmarks: "name ms bytes" lines.
ours() {
  "$bench" --benchmark_filter='BM_Save(PNG|JPEG|GIF)/' --benchmark_min_time=0.001 --benchmark_format=csv 2>/dev/null |
    awk -F, '/^"BM_Save/ {gsub(/"/, "", $1); sub(/\/.*/, "", $1); print $1, $3, $NF}'
}

declare -A bytes
null=() magick_png=() magick_jpg=() magick_gif=() vopa_png=() vopa_jpg=() vopa_gif=()
for i in $(seq "$RUNS"); do
  null+=("$(ms "$CONVERT" "$work/in.mpc" null:)")
  magick_png+=("$(ms "$CONVERT" "$work/in.mpc" "$work/magick.png")")
  magick_jpg+=("$(ms "$CONVERT" "$work/in.mpc" -quality 92 -sampling-factor 1x1 "$work/magick.jpg")")
  magick_gif+=("$(ms "$CONVERT" "$work/in.mpc" "$work/magick.gif")")
  while read -r name t b; do
    case $name in
      BM_SavePNG) vopa_png+=("${t%.*}"); bytes[png]=$b ;;
      BM_SaveJPEG) vopa_jpg+=("${t%.*}"); bytes[jpg]=$b ;;
      BM_SaveGIF) vopa_gif+=("${t%.*}"); bytes[gif]=$b ;;
    esac
  done < <(ours)
  echo "run $i: null ${null[-1]} ms; PNG vopa ${vopa_png[-1]} / ImageMagick ${magick_png[-1]} ms;" \
       "JPEG ${vopa_jpg[-1]} / ${magick_jpg[-1]} ms; GIF ${vopa_gif[-1]} / ${magick_gif[-1]} ms"
done

base=$(printf '%s\n' "${null[@]}" | median)
status=0
report() {  # format, our times, ImageMagick's times (ms), the time goal as a factor
  local fmt=$1 factor=$4 o m
  o=$(printf '%s\n' $2 | median)
  m=$(( $(printf '%s\n' $3 | median) - base ))
  local verdict
  verdict=$(awk -v o="$o" -v m="$m" -v f="$factor" 'BEGIN {print (o <= m * f) ? "ok" : "MISSED"}')
  [ "$verdict" = ok ] || status=1
  echo "$fmt: vopa ${o} ms, ImageMagick ${m} ms (less ${base} ms reading); goal at most ${factor}x: $verdict"
}
echo "medians of $RUNS runs:"
report PNG "${vopa_png[*]}" "${magick_png[*]}" 0.5
report JPEG "${vopa_jpg[*]}" "${magick_jpg[*]}" 1
report GIF "${vopa_gif[*]}" "${magick_gif[*]}" 1
for f in png jpg gif; do
  m=$(stat -c %s "$work/magick.$f")
  awk -v f="$f" -v a="${bytes[$f]}" -v b="$m" \
    'BEGIN {printf "%s size: vopa %.0f bytes, ImageMagick %d bytes (%.3fx)\n", f, a, b, a / b}'
done
png_ratio=$(awk -v a="${bytes[png]}" -v b="$(stat -c %s "$work/magick.png")" 'BEGIN {print (a <= 1.15 * b) ? "ok" : "MISSED"}')
echo "PNG size goal at most 1.15x: $png_ratio"
[ "$png_ratio" = ok ] || status=1
exit $status
