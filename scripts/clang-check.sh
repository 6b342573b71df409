#!/usr/bin/env bash
# The second compiler and the analyser. Releases are GCC's; this checks that
# clang agrees with the code too:
#   build  builds with clang, warnings as errors: native with AddressSanitizer
#          and UBSan (build/clang-native, its tests run), 64-bit Windows
#          (build/clang-windows, everything) and 32-bit Windows
#          (build/clang-windows32: the program, the simulated client and the
#          program suite, which is what runs of it); then runs clang-tidy
#          (.clang-tidy) over app/, automation/, forms/ and resources/ as the
#          64-bit Windows build compiles them (every file of those folders
#          is in that build; the native build compiles a part of them, the
#          same way but for the target): any finding fails. CPU work only,
#          no display.
#   wine   runs the program suite of the clang 32-bit build under Wine, so a
#          difference in generated code that changes behaviour shows.
#   all    both (the default): the 32-bit build first, then its program
#          suite under Wine, which mostly waits, beside the rest of the
#          build; the suite's output follows the build's.
#   clang-check.sh [build|wine|all]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
stage=${1:-all}
# (build-rest: the build but for the 32-bit one; "all" runs it beside the suite.)
case "$stage" in build|wine|all|build-rest) ;; *) echo "usage: $0 [build|wine|all]" >&2; exit 2 ;; esac
jobs=$(nproc)
. "$root/scripts/lib/configure-windows.sh"

# A clang Windows build folder configured and TARGET built in it.
build_windows() {  # DIR TOOLCHAIN TARGET
  local dir=$1 stamp
  # CMake reads a toolchain's flags into its cache once: a build folder
  # made with other toolchain files starts afresh.
  stamp=$(cat "$root"/cmake/clang-mingw*.cmake | cksum)
  if [ "$(cat "$root/build/$dir/toolchain.stamp" 2>/dev/null)" != "$stamp" ]; then
    rm -rf "$root/build/$dir"
    mkdir -p "$root/build/$dir"
    echo "$stamp" > "$root/build/$dir/toolchain.stamp"
  fi
  configure_windows "$root" "$root/build/$dir" "$2" -DCMAKE_EXPORT_COMPILE_COMMANDS=ON >/dev/null
  cmake --build "$root/build/$dir" -j "$jobs" --target "$3"
}

# The 32-bit build: what its Wine suite runs.
build_32() {
  "$root/scripts/ensure-deps.sh"
  build_windows clang-windows32 clang-mingw-i686.cmake program_test
}

build_rest() {
  "$root/scripts/ensure-deps.sh"
  CC=clang CXX=clang++ cmake -S "$root" -B "$root/build/clang-native" -DCMAKE_BUILD_TYPE=Debug \
    -DTARNWICK_SANITIZE=ON >/dev/null
  cmake --build "$root/build/clang-native" -j "$jobs"
  ctest --test-dir "$root/build/clang-native" --no-tests=error --output-on-failure -j "$jobs" --timeout 300

  build_windows clang-windows clang-mingw-x86_64.cmake all

  local status=0 build_dir=clang-windows
  echo "== clang-tidy in build/$build_dir"
  # The project's own sources in those folders, as the build compiles them.
  grep -o '"file": *"[^"]*"' "$root/build/$build_dir/compile_commands.json" \
    | sed 's/^"file": *"//; s/"$//' \
    | grep -E "^$root/(app|automation|forms|resources)/" | sort -u \
    | xargs -r -P "$jobs" -n 1 clang-tidy --quiet -p "$root/build/$build_dir" \
    || status=1
  if [ $status -ne 0 ]; then echo "clang-tidy: findings above" >&2; return 1; fi
  echo "clang-tidy: no findings"
}

# The suite and its real minute, which mostly waits, each on a display of
# its own, side by side.
wine_tests() {
  local minute_log minute status=0
  echo "== program suite of the clang 32-bit build under Wine"
  minute_log=$(mktemp /tmp/tarnwick-clang-minute.XXXXXX)
  "$root/scripts/with-wine.sh" ctest --test-dir "$root/build/clang-windows32" --no-tests=error \
    -R '^program_minute_test$' --output-on-failure --timeout 900 >"$minute_log" 2>&1 &
  minute=$!
  "$root/scripts/with-wine.sh" ctest --test-dir "$root/build/clang-windows32" --no-tests=error \
    -R '^program_test$' --output-on-failure --timeout 900 || status=1
  wait $minute || status=1
  cat "$minute_log"
  rm -f "$minute_log"
  return $status
}

case "$stage" in
  build) build_32; build_rest ;;
  build-rest) build_rest ;;
  wine) wine_tests ;;
  all)
    build_32
    # The rest of the build in a process of its own, so that its first
    # failure ends it as errexit would, while the suite runs on.
    suite_log=$(mktemp /tmp/tarnwick-clang-suite.XXXXXX)
    wine_tests >"$suite_log" 2>&1 &
    suite=$!
    status=0
    bash "$0" build-rest || status=1
    wait "$suite" || status=1
    cat "$suite_log"
    rm -f "$suite_log"
    exit $status
    ;;
esac
