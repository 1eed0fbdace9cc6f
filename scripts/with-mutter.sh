#!/usr/bin/env bash
# Runs a command inside a private GNOME Wayland desktop: a headless mutter
# with one virtual 1280x720 monitor and XWayland, and the desktop portal
# with its GNOME backend, in a private D-Bus session, home and runtime
# folder. The command gets WAYLAND_DISPLAY, DISPLAY and the session's
# variables as a program started in that desktop would; everything started
# here ends with it, and this script returns its exit code.
set -euo pipefail

if [[ "${1:-}" == "--inside" ]]; then
  shift
  mutter --headless --wayland --wayland-display=wayland-bv --virtual-monitor 1280x720 \
    >"$XDG_RUNTIME_DIR/mutter.log" 2>&1 &
  mutter_pid=$!
  trap 'kill "$mutter_pid" 2>/dev/null || true; wait 2>/dev/null || true' EXIT
  # mutter says which display its XWayland took once both servers are up.
  display=""
  for _ in $(seq 1 200); do
    display="$(sed -n 's/.*Using public X11 display \(:[0-9]*\).*/\1/p' "$XDG_RUNTIME_DIR/mutter.log")"
    [[ -n "$display" && -S "$XDG_RUNTIME_DIR/wayland-bv" ]] && break
    kill -0 "$mutter_pid" 2>/dev/null || break
    sleep 0.05
  done
  if [[ -z "$display" ]]; then
    echo "with-mutter: mutter did not start" >&2
    cat "$XDG_RUNTIME_DIR/mutter.log" >&2
    exit 1
  fi
  # Its XWayland admits the clients that hold the cookie it wrote.
  XAUTHORITY="$(ls "$XDG_RUNTIME_DIR"/.mutter-Xwaylandauth.* 2>/dev/null | head -1)"
  export DISPLAY="$display" XAUTHORITY HOME="$BV_DESKTOP_HOME_WAS"
  for _ in $(seq 1 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.05; done
  # A full path: a wrapper inside may move XDG_RUNTIME_DIR (with-pulseaudio.sh).
  export WAYLAND_DISPLAY="$XDG_RUNTIME_DIR/wayland-bv"
  # Programs the bus starts (the portals) need the display too.
  dbus-update-activation-environment WAYLAND_DISPLAY DISPLAY XAUTHORITY XDG_CURRENT_DESKTOP \
    XDG_SESSION_TYPE XDG_SESSION_DESKTOP XDG_RUNTIME_DIR
  "$@"
  exit
fi

runtime="$(mktemp -d)"
chmod 700 "$runtime"
trap 'rm -rf "$runtime"' EXIT

export XDG_RUNTIME_DIR="$runtime"
# The desktop and its services write their settings into a home of their
# own; the command gets the caller's back.
export BV_DESKTOP_HOME_WAS="$HOME" HOME="$runtime/home"
mkdir "$HOME"
unset XDG_CONFIG_HOME XDG_DATA_HOME XDG_CACHE_HOME XDG_STATE_HOME DISPLAY WAYLAND_DISPLAY
export XDG_SESSION_TYPE=wayland XDG_CURRENT_DESKTOP=GNOME XDG_SESSION_DESKTOP=gnome
status=0
dbus-run-session -- "$0" --inside "$@" || status=$?
exit "$status"
