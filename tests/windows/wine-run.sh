#!/usr/bin/env bash
# Runs a Windows program in wine, in the prefix $WINEPREFIX (made on first
# use), and ends that prefix's wine server afterwards: the next run may
# have another display or sound server, and a lingering server would keep
# the old ones. The prefix is shared by every clone on the machine, so one
# program at a time runs in it.
#   wine-run.sh PROGRAM.exe ARGS...
#   wine-run.sh --script COMMAND ARGS...   runs COMMAND (which starts wine
#                as often as it needs) with the prefix held throughout
set -uo pipefail
: "${WINEPREFIX:?WINEPREFIX names the wine prefix}"
export WINEPREFIX WINEDEBUG="${WINEDEBUG:--all}"
# No Mono or Gecko install prompts, no menu entries in the build user's desktop.
export WINEDLLOVERRIDES="mscoree=d;mshtml=d;winemenubuilder.exe=d"
mkdir -p "$(dirname "$WINEPREFIX")"
exec {lock_fd}>"$WINEPREFIX.lock"
flock "$lock_fd"
if [[ "${1:-}" == --script ]]; then
  "${@:2}"
else
  wine "$@"
fi
status=$?
wineserver -k 2>/dev/null
wineserver -w 2>/dev/null
exit "$status"
