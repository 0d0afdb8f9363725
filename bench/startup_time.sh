#!/usr/bin/env bash
# Start-up time of the real program on an X display, from launch to the
# enabled main window: the moment the splash window goes (the main window is
# enabled right after it). Runs on $DISPLAY, or on a private virtual X server
# with openbox when none is set. Usage: bench/startup_time.sh [build dir] [runs]
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
runs=${2:-5}
pids=()
cleanup() { for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done; }
trap cleanup EXIT
if [ -z "${DISPLAY:-}" ]; then
  export DISPLAY=:$((100 + RANDOM % 400))
  Xvfb "$DISPLAY" -screen 0 1280x1024x24 >/dev/null 2>&1 & pids+=($!)
  sleep 1
  openbox >/dev/null 2>&1 & pids+=($!)
  sleep 1
fi
now() { date +%s%N; }
visible() { xdotool search --onlyvisible --pid "$1" 2>/dev/null | wc -l; }
for run in $(seq 1 "$runs"); do
  runtime=$(mktemp -d)
  chmod 700 "$runtime"
  start=$(now)
  XDG_RUNTIME_DIR=$runtime "$build/vopa" & vopa=$!
  # Main window and splash up, then the splash gone.
  until [ "$(visible $vopa)" -ge 2 ]; do sleep 0.002; done
  splash=$(now)
  until [ "$(visible $vopa)" -le 1 ]; do sleep 0.002; done
  done_=$(now)
  kill "$vopa"; wait "$vopa" 2>/dev/null || true
  rm -rf "$runtime"
  echo "run $run: splash shown after $(( (splash - start) / 1000000 )) ms, main window enabled after $(( (done_ - start) / 1000000 )) ms"
done
