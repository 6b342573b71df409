#!/usr/bin/env bash
# Builds everything and runs every test: the native unit tests (with
# AddressSanitizer and UBSan), the Windows tests under Wine for 64-bit
# (build/windows) and 32-bit (build/windows32) Windows, each size's client-
# facing cases also against the other size's simulated chat client, the
# program at four DPIs; builds with clang too and runs clang-tidy; and makes
# the release twice in two folders and compares the bytes. Exits non-zero
# when any test fails.
#
# The Windows tests mostly wait (for Wine, for windows, for the 0.6 s between
# lines), so they run in groups side by side, each group under its own
# scripts/with-wine.sh call: its own Xvfb display and Wine prefix, so no two
# tests ever share a display. The CPU stages (the native suite, the release
# check, clang and clang-tidy) run beside them at a lower priority. Each stage writes a log of its
# own in build/test-logs/; at the end every log is printed whole, the failed
# stages first, then a table of each stage's start and wall time.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/ensure-deps.sh"
. "$root/scripts/lib/configure-windows.sh"
jobs=$(nproc)
logs=$root/build/test-logs
rm -rf "$logs"
mkdir -p "$logs"
t0=$(date +%s)

# Runs a stage with its output in its log and records its times and result.
run_stage() {  # NAME COMMAND...
  local name=$1 start rc=0
  shift
  start=$(date +%s)
  "$@" >"$logs/$name.log" 2>&1 || rc=$?
  echo "$name $rc $((start - t0)) $(($(date +%s) - start))" >"$logs/$name.status"
  echo "-- $name: $([ $rc -eq 0 ] && echo passed || echo "FAILED ($rc)") after $(($(date +%s) - start)) s"
  return $rc
}
background=()
start_stage() {  # NAME COMMAND...: in the background
  echo "-- $1: started"
  run_stage "$@" &
  background+=($!)
}
# CPU work that overlaps the Windows tests: niced, so the tests that wait on
# Wine get the CPU first when they want it.
start_cpu_stage() {  # NAME COMMAND...
  echo "-- $1: started (niced)"
  (renice -n 10 -p $BASHPID >/dev/null && run_stage "$@") &
  background+=($!)
}

# Stages run where errexit does not reach (in an ||): each chains its steps.
native() {
  cmake -S "$root" -B "$root/build/native" -DCMAKE_BUILD_TYPE=Debug -DTARNWICK_SANITIZE=ON &&
  cmake --build "$root/build/native" -j "$jobs" &&
  ctest --test-dir "$root/build/native" --no-tests=error --output-on-failure -j "$jobs" --timeout 300
}

# Each size names the other's bin folder for the mixed-size tests.
build_windows() {  # BUILD_DIR TOOLCHAIN OTHER_SIZE_BUILD_DIR
  configure_windows "$root" "$root/build/$1" "$2" -DTARNWICK_PEER_BIN="$root/build/$3/bin" &&
  cmake --build "$root/build/$1" -j "$jobs"
}
build_both_windows() {
  build_windows windows mingw-w64-x86_64.cmake windows32 &&
  build_windows windows32 mingw-w64-i686.cmake windows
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

# The builds of both sizes come first: every Windows group needs them. The
# native suite starts at once, niced, on whatever CPU the builds leave.
start_cpu_stage native native
status=0
if run_stage build-windows build_both_windows; then
  # Four groups side by side, each its own with-wine.sh calls, about equally
  # long. Which test runs where:
  #   windows-win64 / windows-win32: every test of that size but those below;
  #   windows-dpi96-120-x64 / windows-dpi144-192-x32: the DPI test of both
  #     sizes, one prefix per DPI shared by the sizes; then, in a prefix at
  #     the usual DPI, the mixed-size cases (label "cross": the 64-bit build's
  #     program, automation and room view against the 32-bit client in the
  #     first group, the 32-bit build's against the 64-bit client in the
  #     second), and that size's courier and forms layer tests.
  win64=$root/build/windows win32=$root/build/windows32
  moved='^(program_courier_test|forms_win32_test)$'
  start_stage windows-win64 on_one_display "$win64" "-LE dpi|cross -E $moved"
  start_stage windows-win32 on_one_display "$win32" "-LE dpi|cross -E $moved"
  dpi_and_more() {  # DPI DPI BUILD_DIR
    local result=0 dpi
    for dpi in "$1" "$2"; do
      on_one_display --dpi "$dpi" "$win64" "-L ^dpi$dpi\$" "$win32" "-L ^dpi$dpi\$" || result=1
    done
    on_one_display "$3" "-L ^cross\$" "$3" "-R $moved" || result=1
    return $result
  }
  start_stage windows-dpi96-120-x64 dpi_and_more 96 120 "$win64"
  start_stage windows-dpi144-192-x32 dpi_and_more 144 192 "$win32"

  # CPU stages beside the Windows tests. Another such stage (a build or a
  # static check that needs no display) goes here as one more line.
  start_cpu_stage release-check bash "$root/scripts/release.sh" --check
  # The clang builds and clang-tidy, then the clang 32-bit program suite on
  # a display of its own (README: Building with clang).
  start_cpu_stage clang bash "$root/scripts/clang-check.sh" all
else
  status=1
fi

for pid in "${background[@]}"; do wait "$pid" || status=1; done

# Every log whole, the failed ones first; then the table.
failed=() passed=()
for file in "$logs"/*.status; do
  read -r name rc _ <"$file"
  if [ "$rc" -eq 0 ]; then passed+=("$name"); else failed+=("$name"); fi
done
print_log() {  # NAME RESULT
  echo
  echo "======== $1 ($2) ========"
  cat "$logs/$1.log"
}
for name in "${failed[@]}"; do print_log "$name" FAILED; done
for name in "${passed[@]}"; do print_log "$name" passed; done
echo
echo "stage                       result   starts at   wall time"
while read -r name rc start wall; do
  printf '%-27s %-8s %6d s %9d s\n' "$name" "$([ "$rc" -eq 0 ] && echo passed || echo FAILED)" \
    "$start" "$wall"
done < <(cat "$logs"/*.status | sort -n -k3)
printf '%-27s %-8s %6s %11d s\n' total "$([ $status -eq 0 ] && echo passed || echo FAILED)" "" \
  $(($(date +%s) - t0))
echo "(load average now: $(cut -d' ' -f1-3 /proc/loadavg); logs in build/test-logs/)"
exit $status
