#!/usr/bin/env bash
# Builds vopa and starts it. Without a display it starts a virtual one (Xvfb).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
BUILD_DIR=${BUILD_DIR:-build}
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "run: no display found, starting vopa under xvfb-run"
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "$BUILD_DIR/vopa"
fi
exec "$BUILD_DIR/vopa"
