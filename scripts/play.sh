#!/usr/bin/env bash
# Starts the game: in a window when a display exists, otherwise headless.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec build/inkblade "$@"
fi
echo "No display found: running the game headless."
exec build/inkblade --headless --frames 600 "$@"
