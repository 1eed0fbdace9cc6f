#!/usr/bin/env bash
# Configures and builds with the given preset (default: release). The
# "windows" preset cross-builds the core and its tests with MinGW-w64, after
# building the libraries it links (scripts/build-windows-deps.sh). What is
# built once per machine (the compiler cache, the Windows libraries, the
# wine prefix) is kept outside the clone (scripts/cache-env.sh).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
preset="${1:-release}"
cd "$here"
source "$here/scripts/cache-env.sh"
configure=()
if [[ "$preset" == windows ]]; then
  "$here/scripts/build-windows-deps.sh" "$here/build-windows/deps"
  # The tests' Windows installers (packaging/windows).
  "$here/scripts/install-packages.sh" nsis
  # One wine prefix per machine and wine version; wine-run.sh lets one
  # program at a time use it.
  configure+=(-DBV_WINE_PREFIX="$bv_cache/wine/$(wine --version)")
fi
cmake --preset "$preset" "${configure[@]}" >/dev/null
cmake --build --preset "$preset"
