#!/usr/bin/env bash
# Starts the game: in a window when a display exists; otherwise it says so and plays every level
# headless through the real screens, writing pictures of each ready screen and result.
set -uo pipefail
cd "$(dirname "$0")/.."
shots="${INKBLADE_SCREENSHOT_DIR:-build/autoplay}"
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  build/inkblade "$@"
  status=$?
  # 4: the display named by the environment could not be opened.
  [ "$status" -ne 4 ] && exit "$status"
fi
echo "No display found: playing the levels headless (autoplay); pictures go to $shots/"
# A fresh profile of its own each time: the autoplay starts as a first start and leaves the
# player's own save alone (a --data-dir given to `scripts/play.sh` still wins).
profile="$(mktemp -d)"
trap 'rm -rf "$profile"' EXIT
mkdir -p "$shots"
build/inkblade --headless --autoplay --screenshot-dir "$shots" --data-dir "$profile" "$@"
status=$?
echo "Pictures of the ready screens and results: $shots/"
exit "$status"
