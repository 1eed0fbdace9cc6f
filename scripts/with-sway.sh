#!/usr/bin/env bash
# Runs a command inside a private headless sway (wlroots) desktop: sway on
# the headless backend with the pixman renderer, its XWayland for our GTK
# side, in a private D-Bus session. sway refuses to run as root, so it runs
# as the unprivileged user 65534; root's clients reach its Wayland socket
# (root passes the file permissions) and, once sway's own `xhost` has let
# them in, its XWayland. Everything started here ends with the command.
#
# The command sees WAYLAND_DISPLAY, DISPLAY, SWAYSOCK and BV_SWAY_CONFIG
# (the config file, which the command may append bindings to and reload
# with `swaymsg reload`).
set -euo pipefail

sway_user=65534
runtime="$(mktemp -d)"          # sway's: its sockets
own_runtime="$(mktemp -d)"      # the command's
chmod 700 "$runtime" "$own_runtime"
chown "$sway_user:$sway_user" "$runtime"
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$runtime" "$own_runtime"
}
trap cleanup EXIT

config="$runtime/config"
cat >"$config" <<CONFIG
output HEADLESS-1 resolution 1280x800 position 0 0
xwayland enable
focus_follows_mouse no
# Tells the script which X display XWayland took, once it lets root in.
exec sh -c 'xhost +si:localuser:root >/dev/null && echo "\$DISPLAY" > "$runtime/display.tmp" && mv "$runtime/display.tmp" "$runtime/display"'
CONFIG
chown "$sway_user:$sway_user" "$config"

setpriv --reuid="$sway_user" --regid="$sway_user" --clear-groups \
  env -i HOME="$runtime" XDG_RUNTIME_DIR="$runtime" PATH=/usr/bin:/bin \
  WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman \
  sway -c "$config" >"$runtime/sway.log" 2>&1 &
pids+=($!)

for _ in $(seq 1 200); do [[ -s "$runtime/display" ]] && break; sleep 0.05; done
if [[ ! -s "$runtime/display" ]]; then
  echo "with-sway: sway or its XWayland did not start" >&2
  cat "$runtime/sway.log" >&2
  exit 1
fi
socket="$(find "$runtime" -maxdepth 1 -name 'wayland-*' ! -name '*.lock' | head -n1)"
export WAYLAND_DISPLAY="$socket"
export DISPLAY="$(cat "$runtime/display")"
export SWAYSOCK="$(find "$runtime" -maxdepth 1 -name 'sway-ipc.*.sock' | head -n1)"
export BV_SWAY_CONFIG="$config"
export XDG_RUNTIME_DIR="$own_runtime"
export XDG_CURRENT_DESKTOP=sway

dbus-run-session -- "$@"
