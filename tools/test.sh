#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh
tools/build.sh "${1:-release}"
ctest --preset "${1:-release}" -j "$(nproc)"
