#!/usr/bin/env bash
# Runs the WASAPI capture test in wine and speaks into the default virtual
# microphone (scripts/with-pulseaudio.sh) once the test says its capture
# runs: the test makes the file "capturing" in BV_AUDIO_DIR, this script
# plays the speech and then makes "played".
set -euo pipefail
exe="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

espeak-ng -w "$work/spoken.wav" 'hello world, this is a recording test'
sox "$work/spoken.wav" -r 44100 -c 2 -b 16 "$work/played.wav"
# The reference the capture is compared with: the first channel, as raw
# 16-bit samples at the rate the test is told.
sox "$work/played.wav" -t raw -e signed -b 16 -c 1 "$work/reference.raw" remix 1
export BV_AUDIO_DIR="Z:$work" BV_REFERENCE_RATE=44100

"$BV_WINE_RUN" "$exe" &
test_pid=$!
for _ in $(seq 1 600); do
  [[ -e "$work/capturing" ]] && break
  kill -0 "$test_pid" 2>/dev/null || break
  sleep 0.1
done
if [[ -e "$work/capturing" ]]; then
  paplay -d vmic_sink "$work/played.wav"
fi
touch "$work/played"
wait "$test_pid"
