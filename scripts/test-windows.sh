#!/usr/bin/env bash
# Cross-builds the core, the Windows backend and their tests with
# MinGW-w64 (installing what that needs) and runs the tests in wine. Extra
# arguments go to ctest, e.g. -L unit.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$here/scripts/build.sh" windows
cd "$here/build-windows"
ctest --output-on-failure --timeout 900 "$@"
