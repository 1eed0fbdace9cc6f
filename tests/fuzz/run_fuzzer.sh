#!/usr/bin/env bash
# Builds one libFuzzer target with Debian's clang (address and undefined-
# behaviour sanitizers) in WORK_DIR/NAME and runs it for a bounded time from
# its seed corpus (tests/fuzz/corpus/NAME, plus fixtures for some) and the
# inputs earlier runs on this machine found, which are kept in the build
# cache (scripts/cache-env.sh). A crash leaves its input in
# WORK_DIR/crashes/ so it can be added to the committed corpus.
#   run_fuzzer.sh NAME SECONDS WORK_DIR
set -euo pipefail
repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
name="$1" seconds="$2" work_root="$(realpath -m "$3")"
work="$work_root/$name" crashes="$work_root/crashes"
mkdir -p "$work/obj" "$crashes"
here="$repo"
source "$repo/scripts/cache-env.sh"
grown="$bv_cache/fuzz-corpus/$name"
mkdir -p "$grown"
compiler=(clang++)
if command -v ccache >/dev/null; then compiler=(ccache clang++); fi

sources=("$repo/tests/fuzz/${name}_fuzz.cpp")
libs=()
case "$name" in
  minisign) sources+=("$repo/src/update/minisign.cpp"); libs+=(libsodium) ;;
  manifest) sources+=("$repo/src/update/manifest.cpp" "$repo/src/update/semver.cpp"
                      "$repo/src/platform/linux/posix.system.cpp"); libs+=(libsodium) ;;
  args) sources+=("$repo/src/bridge/args.cpp" "$repo/src/text/utf8.cpp") ;;
  combo) sources+=("$repo/src/hotkey/combo.cpp" "$repo/src/text/utf8.cpp") ;;
  whisper) sources+=("$repo/src/whisper/transcript.cpp" "$repo/src/whisper/discovery.cpp"
                     "$repo/src/text/path_text.cpp" "$repo/src/text/utf8.cpp") ;;
  reply) sources+=("$repo"/src/stt/{reply_reader,transcript,json_lookup,text}.cpp
                   "$repo"/src/http/{body_text,status_text}.cpp
                   "$repo"/src/text/{utf8,json_surrogates}.cpp) ;;
  wav) ;;
  *) echo "unknown fuzz target: $name" >&2; exit 2 ;;
esac
cflags=() ldflags=()
if ((${#libs[@]})); then
  read -ra cflags <<<"$(pkg-config --cflags "${libs[@]}")"
  read -ra ldflags <<<"$(pkg-config --libs "${libs[@]}")"
fi
sanitize=(-fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined)
# The sources compile side by side; each object is named after its source,
# so the compiler cache finds it again in the next clone.
objects=()
for source in "${sources[@]}"; do
  object="$work/obj/$(basename "$source" .cpp).o"
  objects+=("$object")
  "${compiler[@]}" -std=c++20 -O1 -gline-tables-only "${sanitize[@]}" -I"$repo/src" \
    -I"$repo/tests" "${cflags[@]}" -c "$source" -o "$object" &
done
compiled=true
for pid in $(jobs -p); do wait "$pid" || compiled=false; done
$compiled
clang++ "${sanitize[@]}" "${objects[@]}" "${ldflags[@]}" -o "$work/fuzz"

# libFuzzer adds what it finds to the first folder, the machine's grown
# corpus; the committed seeds stay as they are.
rm -rf "$work/seeds"
mkdir "$work/seeds"
if [[ -d "$repo/tests/fuzz/corpus/$name" ]]; then cp "$repo/tests/fuzz/corpus/$name"/* "$work/seeds/"; fi
if [[ "$name" == minisign ]]; then
  cp "$repo"/tests/fixtures/minisign/*.minisig "$repo"/tests/fixtures/minisign/*.pub* "$work/seeds/"
fi
# A corpus that has grown large is cut down to the inputs that still add
# coverage, so loading it stays a small part of a short run.
if (($(find "$grown" -type f | wc -l) > 4000)); then
  rm -rf "$grown.merged"
  mkdir "$grown.merged"
  "$work/fuzz" -merge=1 "$grown.merged" "$grown" >"$work/merge.log" 2>&1
  rm -rf "$grown"
  mv "$grown.merged" "$grown"
fi
status=0
"$work/fuzz" -max_total_time="$seconds" -print_final_stats=1 -artifact_prefix="$crashes/$name-" \
  "$grown" "$work/seeds" >"$work/log" 2>&1 || status=$?
tail -n 40 "$work/log"
exit "$status"
