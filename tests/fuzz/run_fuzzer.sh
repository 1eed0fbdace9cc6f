#!/usr/bin/env bash
# Builds one libFuzzer target with Debian's clang (address and undefined-
# behaviour sanitizers) and runs it for a bounded time from its seed corpus
# (tests/fuzz/corpus/NAME, plus fixtures for some). A crash leaves its input
# in the build folder's fuzz-crashes/ so it can be added to the corpus.
#   run_fuzzer.sh NAME SECONDS [CRASH_DIR]
set -euo pipefail
repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
name="$1" seconds="$2" crashes="${3:-$PWD/fuzz-crashes}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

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
                   "$repo"/src/http/{body_text,status_text}.cpp "$repo/src/text/utf8.cpp") ;;
  wav) ;;
  *) echo "unknown fuzz target: $name" >&2; exit 2 ;;
esac
cflags=() ldflags=()
if ((${#libs[@]})); then
  read -ra cflags <<<"$(pkg-config --cflags "${libs[@]}")"
  read -ra ldflags <<<"$(pkg-config --libs "${libs[@]}")"
fi
sanitize=(-fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined)
# Two sources at a time: the JSON library makes each one slow to compile.
objects=() running=0
for i in "${!sources[@]}"; do
  objects+=("$work/$i.o")
  clang++ -std=c++20 -O1 -gline-tables-only "${sanitize[@]}" -I"$repo/src" -I"$repo/tests" \
    "${cflags[@]}" -c "${sources[$i]}" -o "$work/$i.o" &
  running=$((running + 1))
  if ((running == 2)); then wait -n; running=$((running - 1)); fi
done
while ((running > 0)); do wait -n; running=$((running - 1)); done
clang++ "${sanitize[@]}" "${objects[@]}" "${ldflags[@]}" -o "$work/fuzz"

# libFuzzer adds what it finds to the first folder; the committed seeds stay
# as they are.
mkdir "$work/corpus" "$work/seeds"
if [[ -d "$repo/tests/fuzz/corpus/$name" ]]; then cp "$repo/tests/fuzz/corpus/$name"/* "$work/seeds/"; fi
if [[ "$name" == minisign ]]; then
  cp "$repo"/tests/fixtures/minisign/*.minisig "$repo"/tests/fixtures/minisign/*.pub* "$work/seeds/"
fi
mkdir -p "$crashes"
status=0
"$work/fuzz" -max_total_time="$seconds" -print_final_stats=1 -artifact_prefix="$crashes/$name-" \
  "$work/corpus" "$work/seeds" >"$work/log" 2>&1 || status=$?
tail -n 40 "$work/log"
exit "$status"
