#!/usr/bin/env bash
# Long fuzzing runs, beyond the short ones the tests make: each named target
# (default: all) for SECONDS (default 600) under libFuzzer. Inputs found are
# kept in the machine's build cache and seed the tests' runs after; a crash
# leaves its input in build/fuzz/crashes/.
#   scripts/fuzz.sh [SECONDS] [TARGET...]
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
seconds="${1:-600}"
shift || true
targets=("$@")
if ((${#targets[@]} == 0)); then
  targets=(minisign manifest args combo whisper reply wav)
fi
"$here/scripts/install-packages.sh" clang ccache pkg-config libsodium-dev nlohmann-json3-dev
for target in "${targets[@]}"; do
  echo "== $target: $seconds s"
  "$here/tests/fuzz/run_fuzzer.sh" "$target" "$seconds" "$here/build/fuzz"
done
