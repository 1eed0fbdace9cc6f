#!/usr/bin/env bash
# Installs the pages' npm packages from the committed lock file, unless
# node_modules already matches it. Builds in several build folders (Linux,
# Windows, sanitizers) share ui/node_modules and may get here at the same
# time; the lock keeps one `npm ci` from deleting what another build is
# reading.
set -euo pipefail
ui="$(cd "$(dirname "${BASH_SOURCE[0]}")/../ui" && pwd)"
exec 9>"$ui/.page-deps.lock"
flock 9
installed="$ui/node_modules/.package-lock.json"
if [[ -f "$installed" && ! "$ui/package-lock.json" -nt "$installed" && ! "$ui/package.json" -nt "$installed" ]]; then
  exit 0
fi
cd "$ui"
npm ci --no-audit --no-fund
