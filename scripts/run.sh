#!/usr/bin/env bash
# Installs what is missing, builds and starts the program.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$here/scripts/install-deps.sh"
"$here/scripts/build.sh" release
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
  cat >&2 <<'MSG'
Borvanta Voice is built (build/borvanta-voice) but there is no display to show
it on: neither DISPLAY nor WAYLAND_DISPLAY is set. Run this command again from
a terminal inside your desktop session, or, on a machine without one, try it
in a virtual desktop:  scripts/with-desktop.sh build/borvanta-voice
MSG
  exit 1
fi
exec "$here/build/borvanta-voice"
