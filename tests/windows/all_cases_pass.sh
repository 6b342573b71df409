#!/usr/bin/env bash
# Runs a GoogleTest program whose filter names its cases one by one, and
# passes only when the program exits 0 and its summary says that exactly
# that many passed: a case renamed out of the filter, or a crash after the
# summary was printed, fails.
#   all_cases_pass.sh COUNT PROGRAM [ARGS...]
set -uo pipefail
[ $# -ge 2 ] || { echo "usage: $0 COUNT PROGRAM [ARGS...]" >&2; exit 2; }
count=$1
shift
output=$(mktemp)
trap 'rm -f "$output"' EXIT
"$@" 2>&1 | tee "$output"
status=${PIPESTATUS[0]}
if [ "$status" -ne 0 ]; then
  echo "all_cases_pass.sh: $1 exited with code $status" >&2
  exit 1
fi
[ "$count" -eq 1 ] && cases="1 test" || cases="$count tests"
# Programs under Wine end their lines with CR LF.
if ! tr -d '\r' <"$output" | grep -Fqx "[  PASSED  ] $cases."; then
  echo "all_cases_pass.sh: $1 did not report \"[  PASSED  ] $cases.\"" >&2
  exit 1
fi
