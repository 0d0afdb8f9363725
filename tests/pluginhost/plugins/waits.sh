#!/bin/sh
# A plug-in that hangs until a file named "go" appears beside it, with a
# child of its own meanwhile. It writes its own and its child's process ids
# beside it; then it answers with result.bmp beside it, when there is one.
dir=$(dirname "$0")
sleep 300 &
child=$!
echo "$$ $child" > "$dir/pids.part" && mv "$dir/pids.part" "$dir/pids"
while [ ! -e "$dir/go" ]; do sleep 0.05; done
kill "$child"
if [ -f "$dir/result.bmp" ]; then cat "$dir/result.bmp" > "$1"; fi
