#!/usr/bin/env bash
# Builds everything and runs every test: the native unit tests (with
# AddressSanitizer and UBSan), the Windows tests under Wine for 64-bit
# (build/windows) and 32-bit (build/windows32) Windows, each size's client-
# facing cases also against the other size's simulated chat client, the
# program at four DPIs; builds with clang too and runs clang-tidy; and makes
# the release twice in two folders and compares the bytes (the second from
# the exes this run built, when the checkout has no change). Exits non-zero
# when any test fails. .ci/run calls it.
#
# How it runs. The Windows tests mostly wait (for Wine, for windows, for the
# 0.6 s between lines), so after both sizes are built they run in six
# groups side by side, each group under its own scripts/with-wine.sh calls:
# its own Xvfb display and private Wine prefix, so no two tests ever share a
# display (its 32-bit side for the 32-bit build). Each call copies one
# prefix made beside the builds instead of making its own (20 s and 12
# CPU-seconds each). The groups are listed below, where they start. The
# mixed-size cases are the ones where one size reads and writes the other's
# windows (the automation, the program's lines, the room view), run again
# against the other size's simulated client (TARNWICK_SIMCLIENT names the
# simclient.exe to start), as users meet them: the 32-bit program beside a
# 64-bit client and the other way round; the list is in
# tests/windows/CMakeLists.txt. The CPU stages (clang and clang-tidy, the
# native suite, the release check) run beside the builds and the groups at
# a lower priority, the clang stage from the start. The stage runner and
# the report are in scripts/lib/stages.sh: each stage logs to
# build/test-logs/, and at the end the logs print whole, failed stages
# first, then each stage's start, wall time and CPU time, the run's total,
# and the whole machine's CPU time over the run.
#
# How long. A run keeps both cores busy from start to end: its length is
# about the machine's CPU time over the run, halved. The Windows builds
# come first (about 2 1/2 minutes); the six groups then end together
# about 6 minutes later; the clang stage, which builds its 32-bit program
# suite first and runs it under Wine beside its other work, ends last.
# What was cut to bring a quiet run from 11 minutes to under 10 (measured
# from fresh clones on this 2-core machine): the real-minute test out of
# the program suite, on a display of its own; prefixes copied, not made;
# no debug information in the test programs; the GCC builds' test programs
# compiled in batches; the release check's second build taken from this
# run's; prefix copies that link the system folders. The last quiet run
# took 489 s (the machine's CPU time 960 s): the Windows builds 121 s, the
# groups ended at 376 to 438 s, the clang stage at 489 s. With the machine
# kept busy by other builds (load average about 17) a run took 35 minutes
# before those cuts, the Windows builds alone 21.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/ensure-deps.sh"
. "$root/scripts/lib/configure-windows.sh"
. "$root/scripts/lib/stages.sh"
jobs=$(nproc)
logs=$root/build/test-logs
rm -rf "$logs"
mkdir -p "$logs"
t0=$(date +%s)

# Stages run where errexit does not reach (in an ||): each chains its steps.
native() {
  cmake -S "$root" -B "$root/build/native" -DCMAKE_BUILD_TYPE=Debug -DTARNWICK_SANITIZE=ON &&
  cmake --build "$root/build/native" -j "$jobs" &&
  ctest --test-dir "$root/build/native" --no-tests=error --output-on-failure -j "$jobs" --timeout 300
}

# Each size names the other's bin folder for the mixed-size tests. The test
# programs compile in batches (tests/CMakeLists.txt).
build_windows() {  # BUILD_DIR TOOLCHAIN OTHER_SIZE_BUILD_DIR
  configure_windows "$root" "$root/build/$1" "$2" -DTARNWICK_PEER_BIN="$root/build/$3/bin" \
    -DTARNWICK_UNITY_TESTS=ON &&
  cmake --build "$root/build/$1" -j "$jobs"
}
build_both_windows() {
  build_windows windows mingw-w64-x86_64.cmake windows32 &&
  build_windows windows32 mingw-w64-i686.cmake windows
}
# What every Windows group needs: both sizes built, and the Wine prefix that
# each with-wine.sh call copies rather than making its own, made beside the
# builds (it mostly waits). The clang stage's calls copy it once it is there.
export TARNWICK_WINE_TEMPLATE=$root/build/wine-prefix
rm -rf "$TARNWICK_WINE_TEMPLATE"
build_for_windows_tests() {
  local prefix_maker result=0
  "$root/scripts/with-wine.sh" --make-template "$TARNWICK_WINE_TEMPLATE" &
  prefix_maker=$!
  build_both_windows || result=1
  wait $prefix_maker || { echo "the Wine prefix to copy could not be made" >&2; result=1; }
  return $result
}

# One call of with-wine.sh: ctest runs in turn over the given selections
# (a build folder and ctest's selection options in one word list, such as
# "-L ^cross$"), all on this call's display and prefix. A failing ctest does
# not stop the next.
on_one_display() {  # [--dpi DPI] BUILD_DIR SELECTION [BUILD_DIR SELECTION]...
  local wine_options=()
  if [ "$1" = --dpi ]; then wine_options=(--dpi "$2"); shift 2; fi
  "$root/scripts/with-wine.sh" "${wine_options[@]}" bash -fc '
    status=0
    while [ $# -gt 0 ]; do
      echo "== Windows tests in $1 ($2)"
      ctest --test-dir "$1" $2 --no-tests=error --output-on-failure --timeout 900 || status=1
      shift 2
    done
    exit $status' on-one-display "$@"
}

# The plan. The clang stage (clang-check.sh: three clang builds and
# clang-tidy, the longest CPU work) and the native suite start at once,
# niced, on whatever CPU the Windows builds leave; the builds of both sizes
# come first for everything else: every Windows group needs them.
start_cpu_stage clang bash "$root/scripts/clang-check.sh" all
start_cpu_stage native native
status=0
if run_stage build-windows build_for_windows_tests; then
  # Six groups side by side, each its own with-wine.sh calls, about equally
  # long. Which test runs where:
  #   windows-win64 / windows-win32: every test of that size but those below;
  #   windows-dpi96-120-x64 / windows-dpi144-192-x32: the DPI test of both
  #     sizes, one prefix per DPI shared by the sizes; then, in a prefix at
  #     the usual DPI, the mixed-size cases (label "cross": the 64-bit build's
  #     program, automation and room view against the 32-bit client in the
  #     first group, the 32-bit build's against the 64-bit client in the
  #     second); then the 64-bit courier test in the first group, the forms
  #     layer and automation tests of both sizes in the second;
  #   windows-access: the screen-reader and keyboard test of both sizes at
  #     96 and 144 DPI (each run in a prefix of its own at its DPI);
  #   windows-minute-x32: the program's real minute (label "minute") of
  #     both sizes, which mostly waits, and the 32-bit courier test.
  win64=$root/build/windows win32=$root/build/windows32
  moved='^(program_courier_test|forms_win32_test|chat_client_test|program_access_test_[0-9]+)$'
  start_stage windows-win64 on_one_display "$win64" "-LE dpi|cross|minute -E $moved"
  start_stage windows-win32 on_one_display "$win32" "-LE dpi|cross|minute -E $moved"
  dpi_and_more() {  # DPI DPI CROSS_BUILD_DIR [BUILD_DIR SELECTION]...
    local result=0 dpi
    for dpi in "$1" "$2"; do
      on_one_display --dpi "$dpi" "$win64" "-L ^dpi$dpi\$" "$win32" "-L ^dpi$dpi\$" || result=1
    done
    on_one_display "$3" "-L ^cross\$" "${@:4}" || result=1
    return $result
  }
  start_stage windows-dpi96-120-x64 dpi_and_more 96 120 "$win64" \
    "$win64" "-R ^program_courier_test\$"
  layers='-R ^(forms_win32_test|chat_client_test)$'
  start_stage windows-dpi144-192-x32 dpi_and_more 144 192 "$win32" \
    "$win64" "$layers" "$win32" "$layers"
  start_stage windows-access on_one_display "$win64" "-R ^program_access_test_" \
    "$win32" "-R ^program_access_test_"
  start_stage windows-minute-x32 on_one_display "$win64" "-L ^minute\$" "$win32" "-L ^minute\$" \
    "$win32" "-R ^program_courier_test\$"

  # CPU stages beside the Windows tests. Another such stage (a build or a
  # static check that needs no display) goes here as one more line.
  start_cpu_stage release-check bash "$root/scripts/release.sh" --check --second-build "$root/build"
else
  status=1
fi

wait_for_stages || status=1
report_stages $status
exit $status
