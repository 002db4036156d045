#!/usr/bin/env bash
# Installs what is missing, builds, and plays the game. Without a display it says so and makes
# an offscreen run that writes screenshots into a folder it names.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh
tools/build.sh release
forge=build/release/game/forge
reason="no display found"
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  status=0
  "$forge" "$@" || status=$?
  # 3: the display could not be opened after all (forge has said why).
  if [ "$status" -ne 3 ]; then exit "$status"; fi
  reason="the display cannot be used"
fi
out="${FORGE_SCREENSHOTS:-$PWD/screenshots}"
mkdir -p "$out"
echo "play: $reason; running offscreen instead, screenshots go to $out"
# A short scripted demo: the menu, the pot arriving, the metal pouring, the mould filled.
exec "$forge" --offscreen --frames 600 --input tools/demo-input.txt --screenshot "50:$out/frame-0050-menu.png" \
  --screenshot "170:$out/frame-0170-pot.png" --screenshot "300:$out/frame-0300-pouring.png" \
  --screenshot "599:$out/frame-0599-poured.png" "$@"
