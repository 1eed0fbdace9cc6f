#!/usr/bin/env bash
# Configures and builds with the given preset (default: release). The
# "windows" preset cross-builds the core and its tests with MinGW-w64, after
# building the libraries it links (scripts/build-windows-deps.sh).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
preset="${1:-release}"
cd "$here"
if [[ "$preset" == windows ]]; then
  "$here/scripts/build-windows-deps.sh" "$here/build-windows/deps"
fi
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset"
