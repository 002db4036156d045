#!/usr/bin/env bash
# Installs what is missing, builds the game (only the game: tests and benchmarks wait for
# tools/test.sh), and plays it. Without a display it says so and plays a short scripted demo
# offscreen instead, writing screenshots into the game's data directory.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh
tools/build.sh release forge
forge=build/release/game/forge
reason="no display found"
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  status=0
  "$forge" "$@" || status=$?
  # 3: the display could not be opened after all (forge has said why).
  if [ "$status" -ne 3 ]; then exit "$status"; fi
  reason="the display cannot be used"
fi
# The game's data directory, as forge finds it.
data="${XDG_DATA_HOME:-${HOME:-$PWD}/.local/share}/forgeworks"
out="${FORGE_SCREENSHOTS:-$data/screenshots}"
mkdir -p "$out"
echo "play: $reason; playing a short demo offscreen instead (600 frames at 540x960 on the software"
echo "play: renderer, under a minute); screenshots go to $out"
# The menu, the pot arriving, the metal pouring, the mould filled.
exec "$forge" --offscreen --size 540x960 --frames 600 --progress --input tools/demo-input.txt \
  --screenshot "50:$out/frame-0050-menu.png" --screenshot "170:$out/frame-0170-pot.png" \
  --screenshot "300:$out/frame-0300-pouring.png" --screenshot "599:$out/frame-0599-poured.png" "$@"
