#!/usr/bin/env bash
# Makes a release from a clean build: the Debian package (with its -dbgsym
# companion), the per-user installer, their minisign signatures and the
# manifest the program checks for updates (latest.json).
#
#   scripts/release.sh --sign-key FILE [--out DIR] [--base-url URL] [--notes TEXT]
#                      [--build-dir DIR | --use-build DIR]
#
# --sign-key   the minisign secret key (never one in the repository); the
#              program is built with its public half, so it accepts the
#              updates this key signs
# --base-url   where the files will be published (default
#              https://releases.quorbentide.dev/voice); the manifest's
#              installer address is this plus the installer's name
# --build-dir  the folder of the clean build (default build-release; emptied first)
# --use-build  package an existing, already configured build as it is (for tests)
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

sign_key= out="$here/dist" base_url="https://releases.quorbentide.dev/voice" notes=
build_dir="$here/build-release" use_build=
while (($#)); do
  case "$1" in
    --sign-key) sign_key="$2"; shift 2 ;;
    --out) out="$2"; shift 2 ;;
    --base-url) base_url="${2%/}"; shift 2 ;;
    --notes) notes="$2"; shift 2 ;;
    --build-dir) build_dir="$2"; shift 2 ;;
    --use-build) use_build="$2"; shift 2 ;;
    -h | --help) sed -n '2,18p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "unknown option: $1" >&2; exit 2 ;;
  esac
done
[[ -n "$sign_key" && -f "$sign_key" ]] || { echo "--sign-key FILE is required" >&2; exit 2; }
for tool in minisign cpack dpkg-shlibdeps rsvg-convert python3; do
  command -v "$tool" >/dev/null || { echo "$tool is missing (scripts/install-deps.sh installs it)" >&2; exit 1; }
done

version=$(sed -n 's/^project(borvanta_voice VERSION \([0-9.]*\).*/\1/p' "$here/CMakeLists.txt")
in_code=$(sed -n 's/.*version = "\([^"]*\)".*/\1/p' "$here/src/appinfo/identity.hpp")
[[ "$version" == "$in_code" ]] || { echo "CMakeLists.txt says $version, identity.hpp says $in_code" >&2; exit 1; }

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

python3 - "$out" "$version" "$notes" "$base_url/$run_name" "$out/$run_name.minisig" <<'PY'
import datetime, json, sys
out, version, notes, url, signature_file = sys.argv[1:]
manifest = {
    "version": version,
    "pub_date": datetime.datetime.now(datetime.timezone.utc).replace(microsecond=0).isoformat().replace("+00:00", "Z"),
    "platforms": {"linux-x86_64": {"url": url, "signature": open(signature_file).read()}},
}
if notes:
    manifest["notes"] = notes
with open(f"{out}/latest.json", "w") as f:
    json.dump(manifest, f, indent=2)
    f.write("\n")
PY
echo "release $version in $out:"
ls -1 "$out"
