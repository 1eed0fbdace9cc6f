#!/usr/bin/env bash
# Runs a command inside a private desktop: Xvfb, the openbox window manager
# and the xcompmgr compositor (BORVANTA_VOICE_COMPOSITOR=0 leaves it out),
# in a private D-Bus session and runtime folder. Everything started here
# ends with the command.
set -euo pipefail

runtime="$(mktemp -d)"
chmod 700 "$runtime"
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$runtime"
}
trap cleanup EXIT

# Xvfb picks a free display number itself and reports it, so two desktops
# started at the same moment never share one server.
exec {display_fd}<> <(:)
Xvfb -displayfd "$display_fd" -screen 0 1280x800x24 -nolisten tcp >"$runtime/xvfb.log" 2>&1 &
pids+=($!)
display=""
read -r -t 10 -u "$display_fd" display || true
exec {display_fd}<&-
[[ -n "$display" ]] || { echo "with-desktop: Xvfb did not start" >&2; cat "$runtime/xvfb.log" >&2; exit 1; }
export DISPLAY=":$display"
for _ in $(seq 1 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.05; done

export XDG_RUNTIME_DIR="$runtime"
openbox --sm-disable >"$runtime/openbox.log" 2>&1 &
pids+=($!)
if [[ "${BORVANTA_VOICE_COMPOSITOR:-1}" == "1" ]]; then
  xcompmgr >"$runtime/xcompmgr.log" 2>&1 &
  pids+=($!)
fi
# Let the window manager take the screen before any window maps.
for _ in $(seq 1 40); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.05
done

dbus-run-session -- "$@"
