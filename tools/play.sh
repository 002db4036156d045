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
echo "play: $reason; playing a short demo offscreen instead (1250 frames at 540x960, one in ten"
echo "play: of them drawn: a minute or two on a software renderer); screenshots go to $out"
# The options were for the window; the demo is a fixed run whose screenshots need its own.
if [ "$#" -gt 0 ]; then echo "play: the demo leaves out the options given ($*): they are for the window"; fi
# The demo plays the first level from a scratch data folder, so it neither needs nor touches the
# player's saved progress: the menu, the metal pouring, the quench, the forge, one side forged.
demo_data="$(mktemp -d)"
trap 'rm -rf "$demo_data"' EXIT
echo '{"Level": 1}' > "$demo_data/prefs.json"
"$forge" --offscreen --size 540x960 --frames 1250 --draw-every 10 --progress --input tools/demo-input.txt \
  --data-dir "$demo_data" \
  --screenshot "50:$out/frame-0050-menu.png" --screenshot "300:$out/frame-0300-pouring.png" \
  --screenshot "650:$out/frame-0650-quench.png" --screenshot "1000:$out/frame-1000-forge.png" \
  --screenshot "1240:$out/frame-1240-forged.png"
