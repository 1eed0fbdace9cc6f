#!/usr/bin/env bash
# Builds one libFuzzer target with Debian's clang (address and undefined-
# behaviour sanitizers) and runs it for a bounded time from a seed corpus.
#   run_fuzzer.sh minisign|manifest SECONDS
set -euo pipefail
repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
name="$1" seconds="$2"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

sources=("$repo/tests/fuzz/${name}_fuzz.cpp")
case "$name" in
  minisign) sources+=("$repo/src/update/minisign.cpp") ;;
  manifest) sources+=("$repo/src/update/manifest.cpp" "$repo/src/update/semver.cpp"
                      "$repo/src/platform/linux/posix.system.cpp") ;;
  *) echo "unknown fuzz target: $name" >&2; exit 2 ;;
esac
clang++ -std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
  -I"$repo/src" "${sources[@]}" $(pkg-config --cflags --libs libsodium) -o "$work/fuzz"

mkdir "$work/corpus"
case "$name" in
  minisign) cp "$repo"/tests/fixtures/minisign/*.minisig "$repo"/tests/fixtures/minisign/*.pub* "$work/corpus/" ;;
  manifest)
    printf '%s' '{"version": "0.2.0-rc.1+b", "notes": "n", "pub_date": "2026-12-01T10:00:00Z", "platforms": {"linux-x86_64": {"url": "https://h/x.run", "signature": "s"}}}' >"$work/corpus/manifest.json"
    printf '%s' '1.0.0-alpha.beta.11+build.5' >"$work/corpus/version" ;;
esac
"$work/fuzz" -max_total_time="$seconds" -print_final_stats=1 "$work/corpus" 2>&1 | tail -n 12
