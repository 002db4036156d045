#!/usr/bin/env bash
# Installs the Debian packages the project needs, and only those that are missing.
# Runs apt-get as root directly, or through sudo. --sound-tools adds what tools/make_sounds.py needs,
# --x-tools what tools/window_record_replay.py needs.
set -euo pipefail

packages=(
  g++ cmake ninja-build pkg-config git
  libsdl2-dev libgles-dev libegl-dev libegl-mesa0 libgl1-mesa-dri libglu1-mesa-dev
  libglm-dev nlohmann-json3-dev libstb-dev
  libgtest-dev libgmock-dev libbenchmark-dev libpolyclipping-dev libboost-dev libbullet-dev
  fonts-dejavu-core python3
  emscripten node-acorn nodejs chromium
)
# npm comes with some Node.js packages (NodeSource's) and is Debian's own package otherwise.
if ! command -v npm >/dev/null 2>&1; then
  packages+=(npm)
fi
# Only to make the game's sounds again (tools/make_sounds.py); the game plays the committed files.
if [ "${1:-}" = "--sound-tools" ]; then
  packages+=(python3 vorbis-tools)
fi
# Only to play a window with real X events on a virtual display (tools/window_record_replay.py).
if [ "${1:-}" = "--x-tools" ]; then
  packages+=(xvfb xdotool)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

# The browser test's driver: Playwright without browsers of its own (it drives Debian's
# chromium), at the version tests/browser/package-lock.json pins.
browser_test_driver() {
  local folder
  folder="$(cd "$(dirname "$0")/.." && pwd)/tests/browser"
  if ! node -e 'const f = process.argv[1];
      const pinned = require(f + "/package-lock.json").packages["node_modules/playwright-core"].version;
      process.exit(require(f + "/node_modules/playwright-core/package.json").version === pinned ? 0 : 1);' "$folder" 2>/dev/null; then
    echo "setup: installing the browser test's driver (npm ci in tests/browser)"
    (cd "$folder" && npm ci --no-audit --no-fund --loglevel=error)
  fi
}

if [ ${#missing[@]} -eq 0 ]; then
  echo "setup: every package the project needs is installed"
  browser_test_driver
  exit 0
fi

echo "setup: installing ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  as_root=()
elif command -v sudo >/dev/null 2>&1; then
  as_root=(sudo)
else
  echo "setup: need root or sudo to install: ${missing[*]}" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
# Another package manager run (an unattended upgrade, another shell) holds its locks for a
# while: wait for it instead of failing. apt waits for the dpkg lock by itself when asked; the
# package lists' lock of an update it does not wait for, so that is tried again.
apt_get() {
  local tries=0 errors
  errors="$(mktemp)"
  until "${as_root[@]}" apt-get -o DPkg::Lock::Timeout=600 "$@" 2>"$errors"; do
    cat "$errors" >&2
    if grep -qi "could not get lock\|unable to lock" "$errors" && [ "$((tries += 1))" -lt 60 ]; then
      echo "setup: the package manager is busy; trying again in 10 s" >&2
      sleep 10
    else
      rm -f "$errors"
      return 1
    fi
  done
  cat "$errors" >&2
  rm -f "$errors"
}
apt_get update -qq
apt_get install -y -qq --no-install-recommends "${missing[@]}"
browser_test_driver
