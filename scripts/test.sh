#!/usr/bin/env bash
# Installs what is missing (test tools included), builds with warnings as
# errors and runs every test. Extra arguments go to ctest, e.g. -L unit.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$here/scripts/install-deps.sh" --with-tests
"$here/scripts/build.sh" ci
# The Windows build of the core and its backend, tested in wine.
"$here/scripts/test-windows.sh" "$@"
cd "$here/build"
ctest --output-on-failure --timeout 900 "$@"
"$here/scripts/test-asan.sh"
