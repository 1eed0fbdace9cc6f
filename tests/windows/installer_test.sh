#!/usr/bin/env bash
# The Windows installer as a user meets it, in wine: a silent install puts
# the program, its uninstaller, the Start-menu shortcut and the entry in the
# list of installed programs in place; the installed program starts and
# reaches its check for the WebView2 runtime; the updater's install step
# (update_client.exe) takes the installed version to a newer one from a
# loopback release host: the installer waits for the program it replaces,
# then starts the new version; the uninstaller asks a running program to
# end, waits for it, removes the program and keeps the user's data.
#   installer_test.sh OLD_SETUP NEW_SETUP NEW_VERSION UPDATE_CLIENT
# Run through wine-run.sh --script, which holds the shared prefix.
set -euo pipefail
old_setup="$1" new_setup="$2" new_version="$3" client="$4"
: "${WINEPREFIX:?}"
# No display: the program's message box about the missing WebView2 runtime
# then cannot be shown and does not wait for a click, here or after the
# relaunch.
unset DISPLAY WAYLAND_DISPLAY
work=$(mktemp -d)
server=
cleanup() {
  if [[ -n "$server" ]]; then kill "$server" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
step() { echo "--- $*"; }
# Every wine program of this prefix has ended and the server has written
# the registry to the prefix's files. An installer ends before the program
# it starts; the uninstaller hands over to a copy of itself and ends.
settle() { timeout 120 wineserver -w || fail "wine programs still running after two minutes"; }
registry_has() { grep -q -- "$1" "$WINEPREFIX/user.reg"; }
uninstall_key='Software\\\\Microsoft\\\\Windows\\\\CurrentVersion\\\\Uninstall\\\\dev.quorbentide.voice'
entry_value() { # the value NAME of the program's entry in the installed programs
  awk -v key="[$uninstall_key]" -v name="\"$1\"" '
    index($0, key) == 1 { inside = 1; next }
    /^\[/ { inside = 0 }
    inside && index($0, name "=") == 1 { sub(/^[^=]*=/, ""); gsub(/"/, ""); print }
  ' "$WINEPREFIX/user.reg"
}

# Prefix made on first use; the per-user folders follow from its user.
user_dir="$WINEPREFIX/drive_c/users/$(id -un)"
[[ -d "$user_dir/AppData/Local" ]] || wine cmd /c exit 0 >/dev/null 2>&1 || true
[[ -d "$user_dir/AppData/Local" ]] || { echo "no user folder in the prefix: $user_dir" >&2; exit 1; }
program_dir="$user_dir/AppData/Local/Programs/Borvanta Voice"
shortcut="$user_dir/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Borvanta Voice.lnk"
data_dir="$user_dir/AppData/Local/borvanta-voice"
recordings="$user_dir/AppData/Roaming/dev.quorbentide.voice/recordings"
temp_dir="$user_dir/Temp"

# A run that stopped half-way may have left an installation behind.
if [[ -e "$program_dir" ]] || registry_has "$uninstall_key"; then
  [[ -f "$program_dir/uninstall.exe" ]] && wine "$program_dir/uninstall.exe" /S || true
  settle
  rm -rf "$program_dir" "$shortcut"
fi

step "a silent install"
wine "$old_setup" /S || fail "the installer failed ($?)"
settle
[[ -f "$program_dir/borvanta-voice.exe" ]] || fail "no program in the user's programs folder"
[[ -f "$program_dir/uninstall.exe" ]] || fail "no uninstaller beside the program"
[[ -f "$shortcut" ]] || fail "no Start-menu shortcut"
grep -aq 'borvanta-voice.exe' "$shortcut" 2>/dev/null || fail "the shortcut does not lead to the program"
[[ "$(entry_value DisplayName)" == "Borvanta Voice" ]] || fail "no entry in the installed programs"
old_version=$(entry_value DisplayVersion)
[[ -n "$old_version" && "$old_version" != "$new_version" ]] || fail "the entry's version: $old_version"
[[ "$(entry_value InstallLocation)" == *'Programs\\Borvanta Voice' ]] ||
  fail "the entry's install location: $(entry_value InstallLocation)"

# The user's data, which no install or uninstall may touch.
mkdir -p "$data_dir/models" "$recordings"
data_file="$data_dir/installer-test-$$.json"
recording="$recordings/installer-test-$$.wav"
echo '{"kept": true}' >"$data_file"
echo 'take' >"$recording"

step "the installed program starts"
wine "$program_dir/borvanta-voice.exe" >"$work/first.out" 2>&1 && fail "the program ran on without WebView2"
grep -q "WebView2" "$work/first.out" || { cat "$work/first.out" >&2; fail "the program did not reach its runtime check"; }
settle

step "an update through the program's install step"
minisign -G -W -p "$work/k.pub" -s "$work/k.key" </dev/null >/dev/null
mkdir "$work/host"
cp "$new_setup" "$work/host/setup.exe"
minisign -S -s "$work/k.key" -m "$work/host/setup.exe" -t "test release" </dev/null >/dev/null
python3 - "$work/host" "$work/port" <<'PY' &
import functools, http.server, sys
handler = functools.partial(http.server.SimpleHTTPRequestHandler, directory=sys.argv[1])
handler.log_message = lambda *args: None
with http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler) as httpd:
    open(sys.argv[2] + ".part", "w").write(str(httpd.server_address[1]))
    __import__("os").rename(sys.argv[2] + ".part", sys.argv[2])
    httpd.serve_forever()
PY
server=$!
for _ in $(seq 200); do [[ -s "$work/port" ]] && break; sleep 0.05; done
port=$(cat "$work/port") || { echo "the release host did not start" >&2; exit 1; }
"$(dirname "$0")/../../packaging/make-manifest.py" --out "$work/host/latest.json" \
  --version "$new_version" --platform windows-x86_64 "http://127.0.0.1:$port/setup.exe" \
  "$work/host/setup.exe.minisig"
# The client holds the installed program's file as the running program
# would, until the installer has begun to wait for it: NSIS unpacks its
# System plug-in, which the wait calls, into a folder of its own.
rm -rf "$temp_dir"/ns*.tmp
# What an earlier update left, which this one removes.
mkdir -p "$temp_dir/borvanta-voice-update-earlier"
: >"$temp_dir/borvanta-voice-update-earlier/borvanta-voice-update.exe"
BORVANTA_VOICE_UPDATE_ENDPOINT="http://127.0.0.1:$port/latest.json" \
  BORVANTA_VOICE_UPDATE_PUBKEY="$(base64 -w0 "$work/k.pub")" WINEDEBUG=-all,trace+process \
  BV_HOLD_FILE='C:\users\'"$(id -un)"'\AppData\Local\Programs\Borvanta Voice\borvanta-voice.exe' \
  BV_HOLD_UNTIL="Z:$work/release-hold" \
  wine "$client" >"$work/client.out" 2>&1 &
client_pid=$!
for _ in $(seq 1200); do
  compgen -G "$temp_dir/ns*.tmp/System.dll" >/dev/null && break
  kill -0 "$client_pid" 2>/dev/null || break
  sleep 0.05
done
[[ -e "$program_dir/test-version.txt" ]] && fail "the installer replaced the program while it ran"
touch "$work/release-hold"
wait "$client_pid" || fail "the update client ended with $?: $(grep -v ':trace:' "$work/client.out")"
grep -q "installer started" "$work/client.out" || fail "the installer was not started"
settle
[[ "$(entry_value DisplayVersion)" == "$new_version" ]] ||
  fail "the installed version after the update: $(entry_value DisplayVersion)"
[[ "$(cat "$program_dir/test-version.txt" 2>/dev/null)" == "$new_version" ]] ||
  fail "the newer version's files are not in place"
# Wine's trace of process starts shows what the installer starts: the
# relaunched program has no console to say anything on.
grep -Fq '" /S /relaunch /wait-pid=' "$work/client.out" ||
  fail "the installer was not told to install silently, wait and relaunch"
grep -Fq 'Programs\\Borvanta Voice\\borvanta-voice.exe" pid ' "$work/client.out" ||
  fail "the installer did not start the new version"
[[ -f "$shortcut" ]] || fail "the update lost the shortcut"
[[ ! -e "$temp_dir/borvanta-voice-update-earlier" ]] || fail "an earlier update's download is still there"

step "uninstall, while the program runs"
# The uninstaller asks the running program to end and waits for its
# one-instance mutex; the client plays the program, holding the mutex until
# the uninstaller has begun to wait.
rm -f "$work/release-hold"
rm -rf "$temp_dir"/ns*.tmp
BV_HOLD_UNTIL="Z:$work/release-hold" wine "$client" --hold-instance >"$work/holder.out" 2>&1 &
holder=$!
for _ in $(seq 600); do
  grep -q holding "$work/holder.out" && break
  kill -0 "$holder" 2>/dev/null || break
  sleep 0.05
done
grep -q holding "$work/holder.out" || fail "the stand-in program did not take the mutex: $(cat "$work/holder.out")"
wine "$program_dir/uninstall.exe" /S || fail "the uninstaller failed ($?)"
for _ in $(seq 1200); do
  compgen -G "$temp_dir/ns*.tmp/System.dll" >/dev/null && break
  [[ -f "$program_dir/borvanta-voice.exe" ]] || break
  sleep 0.05
done
[[ -f "$program_dir/borvanta-voice.exe" ]] || fail "the uninstaller removed the program while it ran"
touch "$work/release-hold"
wait "$holder" || fail "the stand-in program: $(cat "$work/holder.out")"
settle
[[ ! -e "$program_dir" ]] || fail "the program's folder is still there: $(ls "$program_dir")"
[[ ! -e "$shortcut" ]] || fail "the shortcut is still there"
registry_has "$uninstall_key" && fail "the entry in the installed programs is still there"
[[ -f "$data_file" && -d "$data_dir/models" ]] || fail "the uninstaller removed the user's data"
[[ -f "$recording" ]] || fail "the uninstaller removed the recordings"
rm -f "$data_file" "$recording"
# The downloaded installer stays in its temporary folder, and the
# uninstaller's copy of itself in its own until a restart, as on Windows.
rm -rf "$temp_dir"/borvanta-voice-update-* "$temp_dir"/~nsu*.tmp

if ((failures)); then
  echo "$failures check(s) failed" >&2
  exit 1
fi
echo "installer checks passed"
