#!/bin/sh
# Borvanta Voice @VERSION@ — per-user installer. No root needed: the program
# goes to ~/.local/lib/borvanta-voice, a link to it to ~/.local/bin, its menu
# entry and icons under ~/.local/share.
#
#   sh borvanta-voice-@VERSION@-linux-x86_64.run [--relaunch] [--wait-pid PID]
#
# The new version is unpacked into a folder of its own first; the installed
# path is a link that is swapped to it in one step, so a failed install
# leaves the old version working. --wait-pid waits for the running program
# (the one that started this update) to end before the swap; --relaunch
# starts the new version afterwards.
set -eu

relaunch=0
wait_pid=
while [ $# -gt 0 ]; do
  case "$1" in
    --relaunch) relaunch=1 ;;
    --wait-pid) wait_pid="${2:?--wait-pid needs a process id}"; shift ;;
    --help | -h) sed -n '2,12p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "unknown option: $1" >&2; exit 2 ;;
  esac
  shift
done

: "${HOME:?HOME is not set}"
data_home="${XDG_DATA_HOME:-$HOME/.local/share}"
lib_dir="$HOME/.local/lib"
bin_dir="$HOME/.local/bin"
installed="$lib_dir/borvanta-voice"
app_id=dev.quorbentide.voice

mkdir -p "$lib_dir" "$bin_dir"
new_dir=$(mktemp -d "$lib_dir/.borvanta-voice-@VERSION@-XXXXXX")
cleanup() { if [ -n "$new_dir" ]; then rm -rf "$new_dir"; fi; }
trap cleanup EXIT
trap 'exit 1' INT TERM HUP

archive_line=$(awk '/^__BORVANTA_VOICE_ARCHIVE__$/ { print NR + 1; exit }' "$0")
tail -n +"$archive_line" "$0" | tar -xzf - -C "$new_dir"
chmod 755 "$new_dir"
[ -x "$new_dir/bin/borvanta-voice" ] || { echo "the archive has no program" >&2; exit 1; }

if [ -n "$wait_pid" ]; then
  # At most two minutes: a program that does not end keeps its version.
  tries=0
  while kill -0 "$wait_pid" 2>/dev/null; do
    tries=$((tries + 1))
    [ "$tries" -le 1200 ] || { echo "the running program did not end" >&2; exit 1; }
    sleep 0.1
  done
fi

# The swap: a link renamed over the old one.
previous=
if [ -L "$installed" ]; then
  previous=$(readlink "$installed")
elif [ -e "$installed" ]; then
  # Not ours to replace in one step (an older layout): move it aside first.
  previous="$lib_dir/.borvanta-voice-old-$$"
  mv "$installed" "$previous"
fi
ln -s "$new_dir" "$installed.link-$$"
mv -T "$installed.link-$$" "$installed"
kept="$new_dir"
new_dir=
case "$previous" in
  "$lib_dir"/.borvanta-voice-*) [ "$previous" = "$kept" ] || rm -rf "$previous" ;;
esac

ln -sfn "$installed/bin/borvanta-voice" "$bin_dir/borvanta-voice"

mkdir -p "$data_home/applications" "$data_home/metainfo"
sed "s|^Exec=.*|Exec=$bin_dir/borvanta-voice|" "$installed/share/applications/$app_id.desktop" \
  >"$data_home/applications/$app_id.desktop"
cp "$installed/share/metainfo/$app_id.metainfo.xml" "$data_home/metainfo/"
for icon in "$installed"/share/icons/hicolor/*/apps/*; do
  size_dir=${icon#"$installed/share/icons/hicolor/"}
  mkdir -p "$data_home/icons/hicolor/${size_dir%/apps/*}/apps"
  cp "$icon" "$data_home/icons/hicolor/$size_dir"
done
command -v update-desktop-database >/dev/null 2>&1 && update-desktop-database -q "$data_home/applications" || true
command -v gtk-update-icon-cache >/dev/null 2>&1 && gtk-update-icon-cache -q -t "$data_home/icons/hicolor" || true

echo "Borvanta Voice @VERSION@ is installed: $bin_dir/borvanta-voice"
# Started by the program's updater from a private temporary folder: that
# folder has served its purpose.
self_dir=$(cd "$(dirname "$0")" && pwd)
case "$(basename "$self_dir")" in
  borvanta-voice-update-*) rm -rf "$self_dir" ;;
esac
if [ "$relaunch" = 1 ]; then
  if command -v setsid >/dev/null 2>&1; then
    setsid "$bin_dir/borvanta-voice" </dev/null >/dev/null 2>&1 &
  else
    nohup "$bin_dir/borvanta-voice" </dev/null >/dev/null 2>&1 &
  fi
fi
exit 0
__BORVANTA_VOICE_ARCHIVE__
