#!/usr/bin/env bash
# Installs what is missing, builds, and plays the game. Without a display it says so and makes
# an offscreen run that writes screenshots into a folder it names.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh
tools/build.sh release
forge=build/release/game/forge
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec "$forge" "$@"
fi
out="${FORGE_SCREENSHOTS:-$PWD/screenshots}"
mkdir -p "$out"
echo "play: no display found; running offscreen instead, screenshots go to $out"
if "$forge" --help | grep -q -- "--offscreen"; then
  exec "$forge" --offscreen --frames 600 --screenshot "60:$out/frame-0060.png" --screenshot "300:$out/frame-0300.png" \
    --screenshot "599:$out/frame-0599.png" "$@"
fi
exec "$forge" --headless --frames 600 --stats "$@"
