#!/usr/bin/env bash
# Every ctest the scripts run fails when it runs no test: without
# --no-tests=error ctest exits 0 when a label or a filter selects nothing (a
# renamed label, a build configured without GoogleTest), and a stage that
# tested nothing would pass. Looks at each ctest command in the shell
# scripts, bench/ and .ci/ (lines joined at a trailing backslash, comments
# left out).
#   ctest_calls_test.sh SOURCE_ROOT
set -euo pipefail
root=$1
failures=0 calls=0
while IFS= read -r script; do
  while IFS= read -r call; do
    calls=$((calls + 1))
    [[ $call == *--no-tests=error* ]] || {
      echo "FAIL: ${script#"$root"/}: a ctest call without --no-tests=error: $call" >&2
      failures=$((failures + 1))
    }
  done < <(awk '
    /\\$/ { line = line substr($0, 1, length($0) - 1); next }
    { line = line $0; sub(/^[[:space:]]*#.*/, "", line); if (line ~ /(^|[^[:alnum:]_.\/-])ctest[[:space:]]+-/) print line; line = "" }
  ' "$script")
done < <(grep -rlE '(^|[^[:alnum:]_./-])ctest[[:space:]]+-' "$root/scripts" "$root/bench" "$root/.ci" || true)
[ $calls -gt 0 ] || { echo "FAIL: no ctest call found in the scripts" >&2; exit 1; }
[ $failures -eq 0 ] && echo "all $calls ctest calls in the scripts fail when they run no test"
exit $((failures > 0))
