#!/usr/bin/env bash
# Runs a command inside a private GNOME Wayland desktop: a headless mutter
# with one virtual 1280x720 monitor and XWayland, and the desktop portal
# with its GNOME backend, in a private D-Bus session and runtime folder.
# mutter starts the command once it is up, with WAYLAND_DISPLAY, DISPLAY and
# the session's variables as for a program started in that desktop, and
# ends with it; this script returns the command's exit code.
set -euo pipefail

if [[ "${1:-}" == "--inside" ]]; then
  result="$2"
  shift 2
  export HOME="$BV_DESKTOP_HOME_WAS"
  # mutter's own output goes to its log, the command's where this
  # script's went.
  exec >"/proc/$BV_MUTTER_CALLER/fd/1" 2>"/proc/$BV_MUTTER_CALLER/fd/2"
  # A full path: a wrapper inside may move XDG_RUNTIME_DIR (with-pulseaudio.sh).
  export WAYLAND_DISPLAY="$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY"
  # Programs the bus starts (the portals) need the display too.
  dbus-update-activation-environment WAYLAND_DISPLAY DISPLAY XDG_CURRENT_DESKTOP XDG_SESSION_TYPE \
    XDG_SESSION_DESKTOP XDG_RUNTIME_DIR GDK_BACKEND
  status=0
  "$@" || status=$?
  echo "$status" >"$result"
  exit "$status"
fi

runtime="$(mktemp -d)"
chmod 700 "$runtime"
trap 'rm -rf "$runtime"' EXIT

export XDG_RUNTIME_DIR="$runtime"
# The desktop and its services write their settings (kglobalaccel keeps
# every shortcut it was given) into a home of their own; the command gets
# the caller's back.
export BV_DESKTOP_HOME_WAS="$HOME" HOME="$runtime/home"
mkdir "$HOME"
unset XDG_CONFIG_HOME XDG_DATA_HOME XDG_CACHE_HOME XDG_STATE_HOME
unset DISPLAY WAYLAND_DISPLAY
export XDG_SESSION_TYPE=wayland XDG_CURRENT_DESKTOP=GNOME XDG_SESSION_DESKTOP=gnome
export BV_MUTTER_CALLER=$$
dbus-run-session -- mutter --headless --wayland --wayland-display=wayland-bv \
  --virtual-monitor 1280x720 -- "$0" --inside "$runtime/status" "$@" \
  >"$runtime/mutter.log" 2>&1 || true
if [[ ! -s "$runtime/status" ]]; then
  echo "with-mutter: the desktop ended before the command did" >&2
  cat "$runtime/mutter.log" >&2
  exit 1
fi
exit "$(cat "$runtime/status")"
