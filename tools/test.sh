#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh
tools/build.sh "${1:-release}"
# The browser build: its play scripts are checked against this build's, frame for frame.
tools/build.sh web
FORGE_REQUIRE_WEB_BUILD=1 ctest --preset "${1:-release}" -j "$(nproc)"
