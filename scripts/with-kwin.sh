#!/usr/bin/env bash
# Runs a command inside a private KDE Plasma Wayland desktop: a headless
# kwin_wayland with one virtual 1280x720 output and XWayland, its global
# shortcuts (kglobalaccel, which kwin hosts) and the desktop portal with its
# KDE backend, all in a private D-Bus session and runtime folder. kwin
# starts the command once XWayland is up, with WAYLAND_DISPLAY, DISPLAY and
# the session's variables as for a program started in that desktop, and
# ends with it; this script returns the command's exit code.
set -euo pipefail

if [[ "${1:-}" == "--inside" ]]; then
  result="$2"
  shift 2
  export HOME="$BV_DESKTOP_HOME_WAS"
  # kwin keeps its own output in its log: the command's goes where this
  # script's went (the copies kept open below).
  exec 1>&7 2>&8 7>&- 8>&-
  # A full path: a wrapper inside may move XDG_RUNTIME_DIR (with-pulseaudio.sh).
  export WAYLAND_DISPLAY="$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY"
  # Programs the bus starts (the portals) need the display too.
  dbus-update-activation-environment WAYLAND_DISPLAY DISPLAY XDG_CURRENT_DESKTOP XDG_SESSION_TYPE \
    XDG_SESSION_DESKTOP KDE_FULL_SESSION KDE_SESSION_VERSION QT_QPA_PLATFORM XDG_RUNTIME_DIR
  status=0
  "$@" || status=$?
  echo "$status" >"$result"
  exit "$status"
fi

runtime="$(mktemp -d)"
chmod 700 "$runtime"
trap 'rm -rf "$runtime"' EXIT
# The installed binary carries a file capability that a container without
# it may not grant: a copy runs without.
cp /usr/bin/kwin_wayland "$runtime/kwin_wayland"

export XDG_RUNTIME_DIR="$runtime"
# The desktop and its services write their settings (kglobalaccel keeps
# every shortcut it was given) into a home of their own; the command gets
# the caller's back.
export BV_DESKTOP_HOME_WAS="$HOME" HOME="$runtime/home"
mkdir "$HOME"
unset XDG_CONFIG_HOME XDG_DATA_HOME XDG_CACHE_HOME XDG_STATE_HOME
unset DISPLAY WAYLAND_DISPLAY
export XDG_SESSION_TYPE=wayland XDG_CURRENT_DESKTOP=KDE XDG_SESSION_DESKTOP=KDE KDE_FULL_SESSION=true
export KDE_SESSION_VERSION=5 QT_QPA_PLATFORM=wayland
# Headless, nobody is there to let programs press keys or take screenshots.
export KWIN_WAYLAND_NO_PERMISSION_CHECKS=1 KWIN_SCREENSHOT_NO_PERMISSION_CHECKS=1

# The command writes where this script writes, through copies of its
# output that the desktop passes on to what it starts.
exec 7>&1 8>&2
command="$(printf '%q ' "$0" --inside "$runtime/status" "$@")"
dbus-run-session -- "$runtime/kwin_wayland" --virtual --width 1280 --height 720 \
  --socket wayland-bv --xwayland --no-lockscreen --exit-with-session "$command" \
  >"$runtime/kwin.log" 2>&1 || true
if [[ ! -s "$runtime/status" ]]; then
  echo "with-kwin: the desktop ended before the command did" >&2
  cat "$runtime/kwin.log" >&2
  exit 1
fi
exit "$(cat "$runtime/status")"
