#!/usr/bin/env bash
# Runs a command with a private PulseAudio server in a private runtime
# folder, and two virtual microphones fed through null sinks:
#   "VirtualMic"  (the default input, 44100 Hz stereo): play into vmic_sink
#   "SecondMic"   (48000 Hz stereo):                    play into vmic2_sink
# e.g. `paplay -d vmic_sink speech.wav` while the command records. The
# server and the folder end with the command.
set -euo pipefail

runtime="$(mktemp -d)"
chmod 700 "$runtime"
pid=""
cleanup() {
  if [[ -n "$pid" ]]; then
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  fi
  rm -rf "$runtime"
}
trap cleanup EXIT

export XDG_RUNTIME_DIR="$runtime"
# Clients find the server through the runtime folder alone, whatever HOME a
# test sets; no cookie is needed on the private socket.
unset PULSE_SERVER PULSE_COOKIE
# Without norewinds the monitor's first data arrives a second or two late.
pulseaudio --daemonize=no --exit-idle-time=-1 --disallow-exit -n \
  --log-target=file:"$runtime/pulse.log" \
  --load="module-native-protocol-unix auth-anonymous=1" \
  --load="module-null-sink sink_name=vmic_sink rate=44100 channels=2 norewinds=1 sink_properties=device.description=VirtualMicSink" \
  --load="module-remap-source source_name=vmic master=vmic_sink.monitor source_properties=device.description=VirtualMic" \
  --load="module-null-sink sink_name=vmic2_sink rate=48000 channels=2 norewinds=1 sink_properties=device.description=SecondMicSink" \
  --load="module-remap-source source_name=vmic2 master=vmic2_sink.monitor source_properties=device.description=SecondMic" \
  >"$runtime/pulse.out" 2>&1 &
pid=$!

for _ in $(seq 1 100); do
  pactl info >/dev/null 2>&1 && break
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.05
done
if ! pactl info >/dev/null 2>&1; then
  echo "with-pulseaudio: the server did not start" >&2
  cat "$runtime/pulse.out" "$runtime/pulse.log" >&2 2>/dev/null || true
  exit 1
fi
pactl set-default-sink vmic_sink
pactl set-default-source vmic

"$@"
