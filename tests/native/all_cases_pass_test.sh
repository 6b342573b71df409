#!/usr/bin/env bash
# The mixed-size cases pass only when the program exits 0 and reports
# exactly the cases named as passed. A stand-in program prints a GoogleTest
# summary and exits with a given code; each row is one such run.
#   all_cases_pass_test.sh SOURCE_ROOT
set -euo pipefail
wrapper=$1/tests/windows/all_cases_pass.sh
failures=0
# expected result | cases named | summary the program prints | its exit code
# | its line ends (a Windows program's under Wine end in CR LF)
cases='
pass|4|[  PASSED  ] 4 tests.|0|lf
pass|4|[  PASSED  ] 4 tests.|0|crlf
pass|1|[  PASSED  ] 1 test.|0|lf
fail|4|[  PASSED  ] 4 tests.|3|lf
fail|4|[  PASSED  ] 4 tests.|3|crlf
fail|4|[  PASSED  ] 3 tests.|0|lf
fail|4|[  PASSED  ] 40 tests.|0|crlf
fail|4||0|lf
fail|4|[  PASSED  ] 4 tests.|139|lf'
while IFS='|' read -r expected count summary code ends; do
  [ -n "$expected" ] || continue
  end=""; [ "$ends" = crlf ] && end=$'\r'
  status=0
  output=$(bash "$wrapper" "$count" bash -c 'printf "[==========] done%s\n%s%s\n" "$3" "$1" "$3"; exit "$2"' \
    stand-in "$summary" "$code" "$end" 2>&1) || status=$?
  result=pass; [ $status -eq 0 ] || result=fail
  if [ "$result" != "$expected" ]; then
    echo "FAIL: $count named, \"$summary\" ($ends), exit $code: expected $expected, got $result: $output" >&2
    failures=$((failures + 1))
  fi
  [[ $output == *"$summary"* ]] || { echo "FAIL: the program's output was not shown: $output" >&2; failures=$((failures + 1)); }
done <<<"$cases"
[ $failures -eq 0 ] && echo "the mixed-size cases need exit code 0 and every named case passed"
exit $((failures > 0))
