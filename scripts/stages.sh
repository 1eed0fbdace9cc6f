# Sourced by scripts/test.sh: runs the steps of a long run as named stages
# and prints one line per stage at the end, so the slow parts show in every
# log. Stages run in a background subshell are recorded too.
stage_records="$(mktemp)"

# stage NAME COMMAND...: runs the command, records its time and outcome and
# returns its status.
stage() {
  local name="$1" start status=0
  shift
  start="$(date +%s)"
  echo "== $name"
  "$@" || status=$?
  printf '%s\t%s\t%s\t%s\n' "$name" "$start" "$(($(date +%s) - start))" "$status" >>"$stage_records"
  return "$status"
}

# Prints the table: each stage's start (minutes after the first), its length
# and its outcome.
stage_table() {
  [[ -s "$stage_records" ]] || return 0
  local first
  first="$(sort -t$'\t' -k2,2n "$stage_records" | head -1 | cut -f2)"
  echo
  echo "== Timing (minutes:seconds)"
  printf '%-26s %8s %8s  %s\n' stage start length outcome
  sort -s -t$'\t' -k2,2n "$stage_records" | while IFS=$'\t' read -r name start seconds status; do
    local offset=$((start - first)) outcome=ok
    ((status == 0)) || outcome="failed ($status)"
    printf '%-26s %5d:%02d %5d:%02d  %s\n' "$name" $((offset / 60)) $((offset % 60)) \
      $((seconds / 60)) $((seconds % 60)) "$outcome"
  done
  local last
  last="$(awk -F'\t' '{ end = $2 + $3; if (end > max) max = end } END { print max }' "$stage_records")"
  printf '%-26s %8s %5d:%02d\n' "all" "" $(((last - first) / 60)) $(((last - first) % 60))
  rm -f "$stage_records"
}
