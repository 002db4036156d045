#!/usr/bin/env bash
# Installs what is missing, builds the game (only the game: tests and benchmarks wait for
# tools/test.sh), and plays it. Without a display it says so and lets the autoplay bot play the
# first level offscreen instead, with a screenshot and a line for every phase.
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
echo "play: $reason; the autoplay bot plays the first level offscreen instead (a minute or"
echo "play: two on a software renderer), a line and a screenshot for each phase; they go to $out"
# The options were for the window; the bot's run has its own.
if [ "$#" -gt 0 ]; then echo "play: the demo leaves out the options given ($*): they are for the window"; fi
# The bot plays from a scratch data folder, so it neither needs nor touches the player's saved
# progress. A small screen and one frame drawn in twenty keep it quick; every screenshot's frame
# is drawn.
demo_data="$(mktemp -d)"
trap 'rm -rf "$demo_data"' EXIT
echo '{"Level": 1}' > "$demo_data/prefs.json"
"$forge" --offscreen --size 360x640 --draw-every 20 --autoplay perfect --autoplay-shots "$out" --data-dir "$demo_data"
