#!/usr/bin/env bash
# Builds the Windows installer (installer.nsi, with NSIS's makensis) from the
# Windows program and the files that ship beside it.
#   packaging/windows/make-installer.sh --exe FILE --version X.Y.Z --out FILE
#                                       [--add FILE]... [--compressor lzma|zlib]
# --exe    the program, installed as borvanta-voice.exe
# --add    another file to install beside it (as its own name)
# --compressor  lzma (default, smallest) or zlib (quicker, for tests)
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
exe= version= out= compressor=lzma
extra=()
while (($#)); do
  case "$1" in
    --exe) exe="$2"; shift 2 ;;
    --version) version="$2"; shift 2 ;;
    --out) out="$2"; shift 2 ;;
    --add) extra+=("$2"); shift 2 ;;
    --compressor) compressor="$2"; shift 2 ;;
    *) echo "unknown option: $1" >&2; exit 2 ;;
  esac
done
[[ -n "$exe" && -n "$version" && -n "$out" ]] ||
  { echo "usage: $0 --exe FILE --version X.Y.Z --out FILE [--add FILE]..." >&2; exit 2; }
[[ -f "$exe" ]] || { echo "$exe is missing" >&2; exit 1; }
[[ "$version" =~ ^[0-9]+\.[0-9]+\.[0-9]+$ ]] ||
  { echo "the installer's version must be X.Y.Z (Windows keeps four numbers): $version" >&2; exit 1; }
command -v makensis >/dev/null || { echo "makensis is missing (scripts/install-deps.sh installs nsis)" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
stage="$work/stage"
mkdir -p "$stage"
cp "$exe" "$stage/borvanta-voice.exe"
for file in "${extra[@]}"; do cp "$file" "$stage/"; done

# What the uninstaller deletes: the installed files by name, then their
# folders, deepest first, each only if it has become empty.
list="$work/files.nsh"
(
  cd "$stage"
  find . -type f | sort | while read -r file; do
    printf 'Delete "$INSTDIR\\%s"\n' "${file#./}" | tr / '\\'
  done
  find . -mindepth 1 -type d | sort -r | while read -r dir; do
    printf 'RMDir "$INSTDIR\\%s"\n' "${dir#./}" | tr / '\\'
  done
) >"$list"

defines=(-DVERSION="$version" -DSTAGE="$stage" -DFILE_LIST="$list" -DOUTFILE="$work/installer.exe"
  -DCOMPRESSOR="$compressor")
if [[ -f "$here/icon.ico" ]]; then defines+=(-DICON="$here/icon.ico"); fi
makensis -V2 -WX "${defines[@]}" "$here/installer.nsi" >"$work/makensis.log" 2>&1 ||
  { cat "$work/makensis.log" >&2; exit 1; }
mkdir -p "$(dirname "$out")"
mv "$work/installer.exe" "$out"
