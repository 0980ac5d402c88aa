#!/usr/bin/env bash
# scripts/check-skips on planted logs of skipped tests: a skip passes only in
# the configuration its line in the list names, and a line that does not say
# where fails. Usage: check_skips_test.sh SOURCE_DIR
set -uo pipefail
root="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
echo "test_probe Probe.Skips: no such thing here" > "$work/skipped"
printf '%s\n' 'Probe.Skips user # why' > "$work/user"
printf '%s\n' 'Probe.Skips both' > "$work/both"
printf '%s\n' 'Probe.Skips' > "$work/unsaid"
echo "test_foundation_helpers ImageDecode.EveryPictureReadIsReadWhole: no sanitizer" > "$work/imagedecode"
: > "$work/none"

failed=0
# configuration, log, list, expected status, text the output must hold
check() {
  local output status
  output="$("$root/scripts/check-skips" "$1" "$work/$2" "$3" 2>&1)"
  status=$?
  if [[ $status -ne $4 || "$output" != *"$5"* ]]; then
    echo "FAILED: check-skips $1 $2 ${3##*/}: status $status (expected $4), output:"
    echo "$output"
    echo "(expected to hold: $5)"
    failed=1
  fi
}
check user skipped "$work/user" 0 "test_probe Probe.Skips: no such thing here"
check sanitizer skipped "$work/user" 1 "NOT ALLOWED TO SKIP in the sanitizer build"
check user skipped "$work/none" 1 "NOT ALLOWED TO SKIP in the user's build"
check sanitizer skipped "$work/both" 0 "Probe.Skips"
check user skipped "$work/both" 0 "Probe.Skips"
check user none "$work/unsaid" 1 "unsaid:1: not \"Suite.Test sanitizer|user|both\""
# the project's own list: the picture test needs the address sanitizer
check user imagedecode "$root/tests/skips-allowed" 0 "ImageDecode.EveryPictureReadIsReadWhole"
check sanitizer imagedecode "$root/tests/skips-allowed" 1 "NOT ALLOWED TO SKIP in the sanitizer build"
exit $failed
