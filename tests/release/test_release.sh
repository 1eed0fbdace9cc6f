#!/usr/bin/env bash
# The release as a user meets it, made from the test build with a throwaway
# key: the Debian package's metadata and contents, its desktop entry and
# metainfo, the signatures and manifest, and the per-user installer in a
# temporary HOME — installed, started on the test desktop, then replaced by
# a higher version that waits for the running program before its swap. The
# Windows installer is made around a stand-in program here (what it does
# in wine is tests/windows/installer_test.sh's part).
#   test_release.sh BUILD_DIR     (run inside scripts/with-desktop.sh)
set -euo pipefail
repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
export BV_REPO="$repo"
build="$(cd "$1" && pwd)"
work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  # A program told to end may still be writing its files under the test
  # home; removing the tree under it would fail.
  for pid in "${pids[@]}"; do
    for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  done
  rm -rf "$work"
}
trap cleanup EXIT

failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
has() { grep -q -- "$2" <<<"$1" || fail "$3"; }
step() { echo "--- $*"; }

step "release with a throwaway key"
minisign -G -W -p "$work/k.pub" -s "$work/k.key" </dev/null >/dev/null
printf 'MZ stand-in for the Windows program' >"$work/borvanta-voice.exe"
"$repo/scripts/release.sh" --sign-key "$work/k.key" --use-build "$build" --out "$work/dist" \
  --windows-exe "$work/borvanta-voice.exe" \
  --notes "Test release" --base-url "https://releases.example/voice" >"$work/release.log"
version=$(python3 -c 'import json,sys; print(json.load(open(sys.argv[1]))["version"])' "$work/dist/latest.json")
deb="$work/dist/borvanta-voice_${version}_amd64.deb"
run="$work/dist/borvanta-voice-${version}-linux-x86_64.run"
setup="$work/dist/borvanta-voice-${version}-windows-x86_64-setup.exe"
[[ -f "$deb" && -f "$run" && -f "$setup" ]] || { ls -l "$work/dist"; echo "FAIL: no package or installer" >&2; exit 1; }
ls "$work/dist"/borvanta-voice-dbgsym_*.ddeb >/dev/null 2>&1 || fail "no -dbgsym package with the debug information"

step "the Debian package"
info=$(dpkg-deb --info "$deb")
contents=$(dpkg-deb --contents "$deb")
has "$info" "^ Package: borvanta-voice$" "package name"
has "$info" "^ Version: $version$" "package version"
has "$info" "^ Depends:.*libwebkit2gtk-4.1-0" "WebKitGTK among the computed dependencies"
has "$info" "^ Depends:.*libsodium23" "libsodium among the computed dependencies"
has "$info" "^ Depends:.*libcurl4" "libcurl, in the HTTP module, among the computed dependencies"
has "$info" "^ Depends:.*libzip4" "libzip, in the archive module, among the computed dependencies"
has "$info" "^ Depends:.*librtaudio6" "RtAudio, in the audio module, among the computed dependencies"
has "$info" "^ Depends:.*libgomp1" "OpenMP, which the shipped whisper.cpp engine uses, among the computed dependencies"
has "$contents" " ./usr/bin/borvanta-voice$" "the program"
for module in audio http archive; do
  has "$contents" " ./usr/lib/borvanta-voice/borvanta-voice-$module.so$" "the $module module, loaded on first use"
done
for file in whisper-cli libwhisper.so.1 libggml.so.0 libggml-base.so.0 libggml-cpu-x64.so libggml-cpu-haswell.so; do
  has "$contents" " ./usr/lib/borvanta-voice/whisper-engine/$file" "the shipped whisper.cpp engine's $file"
done
has "$contents" " ./usr/share/doc/borvanta-voice/copyright$" "the copyright notes"
has "$contents" " ./usr/share/applications/dev.quorbentide.voice.desktop$" "the desktop entry"
has "$contents" " ./usr/share/metainfo/dev.quorbentide.voice.metainfo.xml$" "the metainfo"
for size in 16 22 24 32 48 64 128 256 512; do
  has "$contents" " ./usr/share/icons/hicolor/${size}x${size}/apps/dev.quorbentide.voice.png$" "the $size px icon"
done
has "$contents" " ./usr/share/icons/hicolor/scalable/apps/dev.quorbentide.voice.svg$" "the scalable icon"
dpkg-deb -x "$deb" "$work/root"
file "$work/root/usr/bin/borvanta-voice" | grep -q ", stripped" || fail "the packaged program is not stripped"
for module in audio http archive; do
  file "$work/root/usr/lib/borvanta-voice/borvanta-voice-$module.so" | grep -q ", stripped" ||
    fail "the packaged $module module is not stripped"
done
engine_version=$("$repo/scripts/build-whisper-engine.sh" --version)
notes="$work/root/usr/share/doc/borvanta-voice/copyright"
grep -q "^Comment: whisper.cpp $engine_version " "$notes" || fail "the copyright notes do not name whisper.cpp $engine_version"
grep -A1 "^Files: lib/borvanta-voice/whisper-engine/\*" "$notes" | grep -q "The ggml authors" ||
  fail "the copyright notes do not credit the engine's authors"
grep -q "^License: MIT$" "$notes" || fail "the copyright notes lack the engine's MIT licence"
# The shipped engine runs from where it is installed, with the libraries and
# CPU backends beside it: a generated model and a short recording.
python3 "$repo/tests/fixtures/make_whisper_model.py" "$work/model.bin"
sox -n -r 16000 -c 1 -b 16 "$work/tone.wav" synth 1 sine 440
engine_runs() {
  env -u LD_LIBRARY_PATH "$1/whisper-cli" -m "$work/model.bin" -f "$work/tone.wav" -l en \
    --output-json --no-prints -of "$work/engine-out" >/dev/null 2>&1 && [[ -s "$work/engine-out.json" ]]
}
engine_runs "$work/root/usr/lib/borvanta-voice/whisper-engine" || fail "the packaged whisper-cli does not run"
desktop-file-validate "$work/root/usr/share/applications/dev.quorbentide.voice.desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net "$work/root/usr/share/metainfo/dev.quorbentide.voice.metainfo.xml" >/dev/null ||
  fail "appstreamcli validate"
[[ "$(file -b --mime-type "$work/root/usr/share/icons/hicolor/512x512/apps/dev.quorbentide.voice.png")" == image/png ]] ||
  fail "the 512 px icon is not a PNG"

step "signatures and the manifest"
minisign -V -q -p "$work/k.pub" -m "$deb" || fail "the package's signature"
minisign -V -q -p "$work/k.pub" -m "$run" || fail "the installer's signature"
minisign -V -q -p "$work/k.pub" -m "$setup" || fail "the Windows installer's signature"
file -b "$setup" | grep -q "^PE32+ executable (GUI) x86-64" && grep -aq NullsoftInst "$setup" ||
  fail "the Windows installer is not a 64-bit NSIS program: $(file -b "$setup")"
python3 - "$work/dist/latest.json" "$run.minisig" "$(basename "$run")" \
  "$setup.minisig" "$(basename "$setup")" <<'PY' || fail "latest.json"
import json, re, sys
manifest = json.load(open(sys.argv[1]))
assert sorted(manifest["platforms"]) == ["linux-x86_64", "windows-x86_64"], manifest["platforms"]
for key, signature_file, name in (("linux-x86_64", *sys.argv[2:4]), ("windows-x86_64", *sys.argv[4:6])):
    entry = manifest["platforms"][key]
    assert entry["signature"] == open(signature_file).read(), key + ": signature is the whole .minisig file"
    assert entry["url"] == "https://releases.example/voice/" + name, entry["url"]
assert manifest["notes"] == "Test release"
assert re.fullmatch(r"\d{4}-\d\d-\d\dT\d\d:\d\d:\d\dZ", manifest["pub_date"]), manifest["pub_date"]
PY

step "the per-user installer"
home="$work/home"
mkdir -p "$home"
as_user() { env HOME="$home" XDG_DATA_HOME= XDG_CONFIG_HOME= "$@"; }
as_user sh "$run" >/dev/null || fail "the installer failed"
installed="$home/.local/lib/borvanta-voice"
[[ -L "$installed" && -x "$installed/bin/borvanta-voice" ]] || fail "nothing installed in ~/.local/lib/borvanta-voice"
[[ "$(readlink -f "$home/.local/bin/borvanta-voice")" == "$(readlink -f "$installed/bin/borvanta-voice")" ]] ||
  fail "~/.local/bin/borvanta-voice does not lead to the program"
for module in audio http archive; do
  [[ -f "$installed/lib/borvanta-voice/borvanta-voice-$module.so" ]] ||
    fail "no $module module beside the installed program"
done
rm -f "$work/engine-out.json"
engine_runs "$installed/lib/borvanta-voice/whisper-engine" || fail "the installed whisper-cli does not run"
[[ -f "$installed/share/doc/borvanta-voice/copyright" ]] || fail "no copyright notes in the installation"
entry="$home/.local/share/applications/dev.quorbentide.voice.desktop"
grep -qx "Exec=$home/.local/bin/borvanta-voice" "$entry" || fail "the menu entry does not start the installed program"
desktop-file-validate "$entry" || fail "the installed desktop entry"
[[ -f "$home/.local/share/icons/hicolor/256x256/apps/dev.quorbentide.voice.png" &&
   -f "$home/.local/share/icons/hicolor/scalable/apps/dev.quorbentide.voice.svg" ]] || fail "icons under ~/.local/share"

step "the installed program starts"
as_user "$home/.local/bin/borvanta-voice" >"$work/app.log" 2>&1 &
app=$!
pids+=("$app")
sleep 4
kill -0 "$app" 2>/dev/null || { cat "$work/app.log" >&2; fail "the installed program did not keep running"; }

step "the installed program finds the engine it ships with"
# On a session bus of its own: on this one the program started above would
# take the request of a second start and that start would end at once.
BORVANTA_VOICE_BINARY="$home/.local/bin/borvanta-voice" \
  dbus-run-session -- /usr/bin/python3 - "$installed" <<'PY' ||
import os, sys
sys.path.insert(0, os.path.join(os.environ["BV_REPO"], "tests", "e2e"))
from harness import App, Home
home = Home()
app = App(home)
try:
    status, found = app.invoke("main", "get_whisper_diagnostics")
finally:
    app.quit()
    home.remove()
assert status == "ok", found
engine = os.path.realpath(os.path.join(sys.argv[1], "lib", "borvanta-voice", "whisper-engine", "whisper-cli"))
assert found["source"] == "bundled" and os.path.realpath(found["path"]) == engine, found
assert found["bundled_version"], found
print("found", found["path"], found["bundled_version"])
PY
  fail "the installed program does not find its whisper.cpp engine"

step "a higher version waits for the running program, then swaps"
first=$(readlink "$installed")
cp -a "$first" "$work/stage2"
echo 0.99.0 >"$work/stage2/share/test-version"
"$repo/packaging/linux/make-run.sh" --stage "$work/stage2" --version 0.99.0 --out "$work/v2.run"
as_user sh "$work/v2.run" --wait-pid "$app" >/dev/null 2>&1 &
installer=$!
sleep 2
kill -0 "$installer" 2>/dev/null || fail "the installer did not wait for the running program"
[[ "$(readlink "$installed")" == "$first" && -x "$installed/bin/borvanta-voice" && ! -e "$installed/share/test-version" ]] ||
  fail "the first version was touched before the swap"
kill "$app"
wait "$app" 2>/dev/null || true
wait "$installer" || fail "the second installer failed"
[[ "$(cat "$installed/share/test-version" 2>/dev/null)" == 0.99.0 ]] || fail "the higher version is not in place"
[[ ! -e "$first" ]] || fail "the first version's folder was left behind"
[[ -x "$home/.local/bin/borvanta-voice" ]] || fail "the program link broke in the swap"

step "--relaunch starts the new version"
as_user sh "$work/v2.run" --relaunch >/dev/null || fail "installing again with --relaunch"
relaunched=
for _ in $(seq 1 50); do
  relaunched=$(pgrep -f -x "$home/.local/bin/borvanta-voice" || true)
  [[ -n "$relaunched" ]] && break
  sleep 0.1
done
if [[ -n "$relaunched" ]]; then
  pids+=($relaunched)
else
  fail "--relaunch did not start the program"
fi

if ((failures)); then
  echo "$failures check(s) failed" >&2
  exit 1
fi
echo "release checks passed"
