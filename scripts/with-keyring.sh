#!/usr/bin/env bash
# Runs a command in a private D-Bus session whose Secret Service is a
# gnome-keyring with an unlocked login keyring (password "ci"), in temporary
# HOME, XDG and runtime folders. With --no-secret-service the session has no
# Secret Service at all. With --keep-display the command (never the keyring)
# keeps the caller's X display and Wayland compositor, for programs with
# windows under scripts/with-desktop.sh or scripts/with-sway.sh. Nothing on the bus is started on demand, and
# everything started here ends with the command.
set -euo pipefail

with_service=1
keep_display=0
while [[ "${1:-}" == --* ]]; do
  case "$1" in
    --no-secret-service) with_service=0 ;;
    --keep-display) keep_display=1 ;;
    *) echo "with-keyring.sh: unknown option $1" >&2; exit 2 ;;
  esac
  shift
done
(($#)) || { echo "usage: with-keyring.sh [--no-secret-service] [--keep-display] command [args...]" >&2; exit 2; }
caller_display="${DISPLAY:-}"
caller_wayland="${WAYLAND_DISPLAY:-}"

tmp="$(mktemp -d)"
chmod 700 "$tmp"
bus_pid=""
keyring_pid=""
cleanup() {
  [[ -n "$keyring_pid" ]] && kill "$keyring_pid" 2>/dev/null || true
  [[ -n "$bus_pid" ]] && kill "$bus_pid" 2>/dev/null || true
  rm -rf "$tmp"
}
trap cleanup EXIT

export HOME="$tmp/home" XDG_RUNTIME_DIR="$tmp/runtime"
export XDG_DATA_HOME="$HOME/.local/share" XDG_CONFIG_HOME="$HOME/.config" XDG_CACHE_HOME="$HOME/.cache"
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" "$tmp/services"
chmod 700 "$XDG_RUNTIME_DIR"
# Without a display an unlock prompt fails at once instead of waiting.
unset DISPLAY WAYLAND_DISPLAY

# A session bus whose only service folder is empty: the keyring below is
# the one that answers, and no other can be activated behind its back.
cat >"$tmp/bus.conf" <<CONF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:dir=$tmp</listen>
  <servicedir>$tmp/services</servicedir>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
CONF
dbus-daemon --config-file="$tmp/bus.conf" --fork --print-address=3 --print-pid=4 \
  3>"$tmp/bus.address" 4>"$tmp/bus.pid"
bus_pid="$(cat "$tmp/bus.pid")"
DBUS_SESSION_BUS_ADDRESS="$(head -n1 "$tmp/bus.address")"
export DBUS_SESSION_BUS_ADDRESS

bus_call() {
  dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus "$@"
}

if ((with_service)); then
  # Any password creates and unlocks the login keyring; an empty one does not.
  eval "$(printf 'ci\n' | gnome-keyring-daemon --unlock --components=secrets)"
  export GNOME_KEYRING_CONTROL
  for _ in $(seq 1 100); do
    bus_call org.freedesktop.DBus.NameHasOwner string:org.freedesktop.secrets 2>/dev/null |
      grep -q 'boolean true' && break
    sleep 0.05
  done
  keyring_pid="$(bus_call org.freedesktop.DBus.GetConnectionUnixProcessID \
    string:org.freedesktop.secrets 2>/dev/null | awk '/uint32/ {print $2}')"
  [[ -n "$keyring_pid" ]] || { echo "with-keyring: gnome-keyring did not start" >&2; exit 1; }
fi

if ((keep_display)) && [[ -n "$caller_display" ]]; then export DISPLAY="$caller_display"; fi
if ((keep_display)) && [[ -n "$caller_wayland" ]]; then export WAYLAND_DISPLAY="$caller_wayland"; fi
"$@"
