# Timing helper for the test scripts (sourced, not run):
#
#   source tools/stage.sh
#   stage "Build" cmake --build build/asan    # runs the command, says how long it took
#   stage_report                              # every stage's time, and the total
#
# A stage's exit status is the command's; under `set -e` a failing stage ends
# the script, so run one whose failure should not stop the rest as
# `stage NAME cmd || status=$?`.

_stage_names=()
_stage_times=()
_stage_start_all=${EPOCHREALTIME/./}

# Microseconds to "12 min 05 s" (or "4.2 s" under a minute).
_stage_format() {
  local tenths=$(( $1 / 100000 ))
  if [ "$tenths" -lt 600 ]; then
    printf '%d.%d s' $(( tenths / 10 )) $(( tenths % 10 ))
  else
    printf '%d min %02d s' $(( tenths / 600 )) $(( tenths / 10 % 60 ))
  fi
}

stage() {
  local name=$1 start status=0
  shift
  echo "=== $name"
  start=${EPOCHREALTIME/./}
  "$@" || status=$?
  local took=$(( ${EPOCHREALTIME/./} - start ))
  _stage_names+=("$name")
  _stage_times+=("$took")
  echo "=== $name: $(_stage_format "$took")$([ $status -eq 0 ] || echo " (failed, exit status $status)")"
  return $status
}

stage_report() {
  local i
  echo "Stage times:"
  for i in "${!_stage_names[@]}"; do
    printf '  %-32s %s\n' "${_stage_names[$i]}" "$(_stage_format "${_stage_times[$i]}")"
  done
  printf '  %-32s %s\n' "total" "$(_stage_format $(( ${EPOCHREALTIME/./} - _stage_start_all )))"
}
