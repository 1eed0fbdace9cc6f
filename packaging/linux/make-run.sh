#!/usr/bin/env bash
# Builds the per-user installer from an installed tree (cmake --install
# --prefix STAGE): the installer script with the tree appended as a gzip'd
# tar archive.
#   packaging/linux/make-run.sh --stage DIR --version X.Y.Z --out FILE
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
stage= version= out=
while (($#)); do
  case "$1" in
    --stage) stage="$2"; shift 2 ;;
    --version) version="$2"; shift 2 ;;
    --out) out="$2"; shift 2 ;;
    *) echo "unknown option: $1" >&2; exit 2 ;;
  esac
done
[[ -n "$stage" && -n "$version" && -n "$out" ]] || { echo "usage: $0 --stage DIR --version X.Y.Z --out FILE" >&2; exit 2; }
[[ -x "$stage/bin/borvanta-voice" ]] || { echo "$stage/bin/borvanta-voice is missing" >&2; exit 1; }
# The modules the program loads when it first uses the microphone, the
# network or an archive.
for module in audio http archive; do
  [[ -f "$stage/lib/borvanta-voice/borvanta-voice-$module.so" ]] ||
    { echo "$stage/lib/borvanta-voice/borvanta-voice-$module.so is missing" >&2; exit 1; }
done
# The whisper.cpp engine that ships with the program.
[[ -x "$stage/lib/borvanta-voice/whisper-engine/whisper-cli" ]] ||
  { echo "$stage/lib/borvanta-voice/whisper-engine/whisper-cli is missing" >&2; exit 1; }

sed "s/@VERSION@/$version/g" "$here/run-installer.sh" >"$out.part"
tar -C "$stage" --owner=0 --group=0 --numeric-owner -czf - bin lib share >>"$out.part"
chmod 755 "$out.part"
mv "$out.part" "$out"
