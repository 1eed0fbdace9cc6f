#!/usr/bin/env bash
# Makes a release from clean builds: the Debian package (with its -dbgsym
# companion), the per-user Linux installer, the Windows installer, their
# minisign signatures and the manifest the program checks for updates
# (latest.json).
#
#   scripts/release.sh --sign-key FILE [--out DIR] [--base-url URL] [--notes TEXT]
#                      [--build-dir DIR | --use-build DIR]
#                      [--windows-build-dir DIR | --windows-exe FILE] [--whisper-sha256 HEX]
#
# --sign-key   the minisign secret key (never one in the repository); the
#              program is built with its public half, so it accepts the
#              updates this key signs
# --base-url   where the files will be published (default
#              https://releases.quorbentide.dev/voice); the manifest's
#              installer address is this plus the installer's name
# --build-dir  the folder of the clean build (default build-release; emptied first)
# --use-build  package an existing, already configured build as it is (for
#              tests); the Windows installer is then made only from --windows-exe
# --windows-build-dir  the folder of the clean Windows build (default
#              build-release-windows; emptied first)
# --windows-exe  package this Windows program as it is instead of building it
# --whisper-sha256  the SHA-256 of the whisper.cpp archive the Windows program
#              installs (README, "The whisper.cpp archive for Windows");
#              without it that program installs no whisper.cpp
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

sign_key= out="$here/dist" base_url="https://releases.quorbentide.dev/voice" notes=
build_dir="$here/build-release" use_build=
windows_build_dir="$here/build-release-windows" windows_exe= whisper_sha256=
while (($#)); do
  case "$1" in
    --sign-key) sign_key="$2"; shift 2 ;;
    --out) out="$2"; shift 2 ;;
    --base-url) base_url="${2%/}"; shift 2 ;;
    --notes) notes="$2"; shift 2 ;;
    --build-dir) build_dir="$2"; shift 2 ;;
    --use-build) use_build="$2"; shift 2 ;;
    --windows-build-dir) windows_build_dir="$2"; shift 2 ;;
    --windows-exe) windows_exe="$2"; shift 2 ;;
    --whisper-sha256) whisper_sha256="$2"; shift 2 ;;
    -h | --help) sed -n '2,25p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "unknown option: $1" >&2; exit 2 ;;
  esac
done
[[ -n "$sign_key" && -f "$sign_key" ]] || { echo "--sign-key FILE is required" >&2; exit 2; }
for tool in minisign cpack dpkg-shlibdeps rsvg-convert python3 makensis; do
  command -v "$tool" >/dev/null || { echo "$tool is missing (scripts/install-deps.sh installs it)" >&2; exit 1; }
done

version=$(sed -n 's/^project(borvanta_voice VERSION \([0-9.]*\).*/\1/p' "$here/CMakeLists.txt")
in_code=$(sed -n 's/.*version = "\([^"]*\)".*/\1/p' "$here/src/appinfo/identity.hpp")
[[ "$version" == "$in_code" ]] || { echo "CMakeLists.txt says $version, identity.hpp says $in_code" >&2; exit 1; }
if [[ -n "$whisper_sha256" && ! "$whisper_sha256" =~ ^[0-9a-f]{64}$ ]]; then
  echo "--whisper-sha256 takes 64 lower-case hex digits" >&2; exit 2
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The public half, as the program holds it: Base64 of the whole .pub file.
minisign -R -s "$sign_key" -p "$work/release.pub" </dev/null >/dev/null
public_key=$(base64 -w0 "$work/release.pub")

if [[ -n "$use_build" ]]; then
  build_dir="$use_build"
else
  rm -rf "$build_dir"
  cmake -S "$here" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DBORVANTA_VOICE_TESTS=OFF -DBORVANTA_VOICE_BENCH=OFF \
    -DBORVANTA_VOICE_UPDATER_PUBKEY="$public_key"
fi
cmake --build "$build_dir" --target borvanta-voice bv_icons bv_whisper_engine

mkdir -p "$out"
# The Debian package: stripped, debug information in the -dbgsym package,
# dependencies from dpkg-shlibdeps.
(cd "$build_dir" && cpack -G DEB -B "$work/deb" >/dev/null)
find "$work/deb" -maxdepth 1 \( -name '*.deb' -o -name '*.ddeb' \) -exec cp {} "$out/" \;

# The per-user installer, from the same installed tree.
cmake --install "$build_dir" --prefix "$work/stage" --strip >/dev/null
run_name="borvanta-voice-$version-linux-x86_64.run"
"$here/packaging/linux/make-run.sh" --stage "$work/stage" --version "$version" --out "$out/$run_name"

sign() {
  minisign -S -s "$sign_key" -m "$1" -t "borvanta-voice $version $(basename "$1")" </dev/null >/dev/null
}
for file in "$out"/*.deb "$out/$run_name"; do sign "$file"; done
platforms=(--platform linux-x86_64 "$base_url/$run_name" "$out/$run_name.minisig")

# The Windows program, cross-built with the same public key, and its
# installer (packaging/windows).
if [[ -z "$windows_exe" && -z "$use_build" ]]; then
  [[ -n "$whisper_sha256" ]] ||
    echo "warning: no --whisper-sha256: the Windows program will refuse to install whisper.cpp" >&2
  "$here/scripts/build-windows-deps.sh" "$windows_build_dir/deps"
  find "$windows_build_dir" -mindepth 1 -maxdepth 1 ! -name deps -exec rm -rf {} +
  cmake -S "$here" -B "$windows_build_dir" -G Ninja \
    --toolchain "$here/cmake/mingw-w64.toolchain.cmake" -DBV_WINDOWS_DEPS="$windows_build_dir/deps" \
    -DCMAKE_BUILD_TYPE=Release -DBORVANTA_VOICE_TESTS=OFF -DBORVANTA_VOICE_BENCH=OFF \
    -DBORVANTA_VOICE_UPDATER_PUBKEY="$public_key" \
    -DBORVANTA_VOICE_WHISPER_RELEASE_SHA256="$whisper_sha256" >/dev/null
  cmake --build "$windows_build_dir" --target borvanta-voice
  windows_exe=$(find "$windows_build_dir" -name borvanta-voice.exe -not -path '*/deps/*' | head -n 1)
  [[ -n "$windows_exe" ]] || { echo "the Windows build made no borvanta-voice.exe" >&2; exit 1; }
  x86_64-w64-mingw32-strip -o "$work/borvanta-voice.exe" "$windows_exe"
  windows_exe="$work/borvanta-voice.exe"
fi
if [[ -n "$windows_exe" ]]; then
  setup_name="borvanta-voice-$version-windows-x86_64-setup.exe"
  "$here/packaging/windows/make-installer.sh" --exe "$windows_exe" --version "$version" \
    --out "$out/$setup_name"
  sign "$out/$setup_name"
  platforms+=(--platform windows-x86_64 "$base_url/$setup_name" "$out/$setup_name.minisig")
else
  echo "no Windows installer in this release (--use-build without --windows-exe)" >&2
fi

"$here/packaging/make-manifest.py" --out "$out/latest.json" --version "$version" \
  --notes "$notes" "${platforms[@]}"
echo "release $version in $out:"
ls -1 "$out"
