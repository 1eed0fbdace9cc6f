#!/usr/bin/env bash
# Local transcription with the shipped whisper.cpp engine, for models of
# base.en's and small.en's real size and shape (random weights: they load and
# run as long as the trained ones) and a 5 s utterance.
#   bench/local_transcription.sh BENCH_BINARY WHISPER_CLI [RUNS]
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bench="$1" engine="$2" runs="${3:-5}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
espeak-ng -w "$work/spoken.wav" "please ask the team about the budget for next quarter"
sox -V1 "$work/spoken.wav" -r 16000 -c 1 -b 16 "$work/take.wav" pad 0 5 trim 0 5
for shape in base.en small.en; do
  python3 "$here/tests/fixtures/make_whisper_model.py" "$work/ggml-$shape.bin" --shape "$shape"
  "$bench" --engine "$engine" --model "$work/ggml-$shape.bin" --wav "$work/take.wav" --runs "$runs"
done
