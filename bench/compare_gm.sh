#!/usr/bin/env bash
# GraphicsMagick's processing time for the operations vopa_bench measures,
# on the same 4000x3000 picture: each operation from a memory-mapped cache
# file (MPC, in the page cache) to null:, less the same read without the
# operation, as medians of several runs of `gm benchmark`. Prints
# milliseconds per operation; compare with vopa_bench's figures of one run.
#   bash bench/compare_gm.sh [iterations]
set -euo pipefail
cd "$(dirname "$0")/.."
ITER=${1:-5}
BUILD_DIR=${BUILD_DIR:-build}
cmake --build "$BUILD_DIR" --target bmp_roundtrip >/dev/null
work=$(mktemp -d /tmp/vopa-compare-gm.XXXXXX)
trap 'rm -rf "$work"' EXIT
"$BUILD_DIR/bench/bmp_roundtrip" --make 4000 3000 "$work/in.bmp"
gm convert "$work/in.bmp" "$work/in.mpc"

# Milliseconds per iteration of `gm convert in.mpc <ops> null:`.
per_run() {
  gm benchmark -iterations "$ITER" convert "$work/in.mpc" "$@" null: 2>&1 |
    sed -nE 's/.* ([0-9.]+) iter\/s.*/\1/p' | awk '{printf "%.1f", 1000 / $1}'
}
base=$(per_run)
echo "read only: $base ms"
for op in "-flop" "-flip" "-negate" "-colorspace Gray" "-sample 50%" "-sample 200%" \
          "-fill red -draw 'color 10,10 floodfill'" "-swirl 180"; do
  # shellcheck disable=SC2086
  t=$(eval per_run $op)
  echo "$op: $(awk -v a="$t" -v b="$base" 'BEGIN {printf "%.1f", a - b}') ms (total $t ms)"
done
