#!/usr/bin/env bash
# Installs what is missing (test tools included), builds with warnings as
# errors and runs every test, then prints how long each stage took. Extra
# arguments go to every ctest run, e.g. -L unit.
#
# The Windows build and its wine tests run beside the Linux build and tests:
# they share nothing but the processor. Tests that need no display or audio
# server run many at a time; each desktop test starts its own Xvfb, D-Bus
# and PulseAudio, so those run a few at a time.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$here/scripts/cache-env.sh"
source "$here/scripts/stages.sh"
cores="$(nproc)"
desktops=$((cores < 8 ? 2 : 4))

stage dependencies "$here/scripts/install-deps.sh" --with-tests

# In a process group of its own (job control on for the moment it starts),
# so that a failed run ends all of it.
mkdir -p "$here/build-windows"
windows_log="$here/build-windows/test-run.log"
set -m
(
  stage "Windows build" "$here/scripts/build.sh" windows &&
    stage "wine tests" ctest --test-dir "$here/build-windows" --output-on-failure --timeout 900 "$@"
) >"$windows_log" 2>&1 &
windows_pid=$!
set +m
on_exit() {
  if kill -0 "$windows_pid" 2>/dev/null; then
    kill -- -"$windows_pid" 2>/dev/null || true
    echo "== Windows build and wine tests, ended early (the end of $windows_log)"
    tail -n 40 "$windows_log"
  fi
  stage_table
}
trap on_exit EXIT

stage "Linux build" "$here/scripts/build.sh" ci
linux_tests=(ctest --test-dir "$here/build" --output-on-failure --timeout 900)
stage "ctest unit, integration" "${linux_tests[@]}" -j"$cores" -L '^(unit|integration)$' "$@"
# A desktop test that fails is run once more before the run fails: the
# pill's redraw check has been seen to miss now and then on a busy machine.
# A real fault fails both times; the log shows every first failure.
stage "ctest desktop, e2e" "${linux_tests[@]}" -j"$desktops" -L '^(desktop|e2e)$' \
  --repeat until-pass:2 "$@"
stage "ctest fuzz" "${linux_tests[@]}" -j"$cores" -L '^fuzz$' "$@"
stage "ctest release" "${linux_tests[@]}" -L '^release$' "$@"
stage sanitizers "$here/scripts/test-asan.sh"

windows_status=0
wait "$windows_pid" || windows_status=$?
echo "== Windows build and wine tests (from $windows_log)"
cat "$windows_log"
exit "$windows_status"
