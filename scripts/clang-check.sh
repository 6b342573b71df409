#!/usr/bin/env bash
# The second compiler and the analyser. Releases are GCC's; this checks that
# clang agrees with the code too:
#   build  builds with clang, warnings as errors: native with AddressSanitizer
#          and UBSan (build/clang-native, its tests run), 64-bit and 32-bit
#          Windows (build/clang-windows, build/clang-windows32); then runs
#          clang-tidy (.clang-tidy) over app/, automation/, forms/ and
#          resources/ in the native and the 64-bit Windows build: any finding
#          fails. CPU work only, no display.
#   wine   runs the program suite of the clang 32-bit build under Wine, so a
#          difference in generated code that changes behaviour shows.
#   all    both, in that order (the default).
#   clang-check.sh [build|wine|all]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
stage=${1:-all}
case "$stage" in build|wine|all) ;; *) echo "usage: $0 [build|wine|all]" >&2; exit 2 ;; esac
jobs=$(nproc)
. "$root/scripts/lib/configure-windows.sh"

build() {
  "$root/scripts/ensure-deps.sh"
  CC=clang CXX=clang++ cmake -S "$root" -B "$root/build/clang-native" -DCMAKE_BUILD_TYPE=Debug \
    -DTARNWICK_SANITIZE=ON -DCMAKE_EXPORT_COMPILE_COMMANDS=ON >/dev/null
  cmake --build "$root/build/clang-native" -j "$jobs"
  ctest --test-dir "$root/build/clang-native" --no-tests=error --output-on-failure -j "$jobs" --timeout 300

  local dir toolchain stamp
  for dir in clang-windows:clang-mingw-x86_64.cmake clang-windows32:clang-mingw-i686.cmake; do
    toolchain=${dir#*:}; dir=${dir%%:*}
    # CMake reads a toolchain's flags into its cache once: a build folder
    # made with other toolchain files starts afresh.
    stamp=$(cat "$root"/cmake/clang-mingw*.cmake | cksum)
    if [ "$(cat "$root/build/$dir/toolchain.stamp" 2>/dev/null)" != "$stamp" ]; then
      rm -rf "$root/build/$dir"
      mkdir -p "$root/build/$dir"
      echo "$stamp" > "$root/build/$dir/toolchain.stamp"
    fi
    configure_windows "$root" "$root/build/$dir" "$toolchain" -DCMAKE_EXPORT_COMPILE_COMMANDS=ON >/dev/null
    cmake --build "$root/build/$dir" -j "$jobs"
  done

  local status=0 build_dir
  for build_dir in clang-native clang-windows; do
    echo "== clang-tidy in build/$build_dir"
    # The project's own sources in those folders, as the build compiles them.
    grep -o '"file": *"[^"]*"' "$root/build/$build_dir/compile_commands.json" \
      | sed 's/^"file": *"//; s/"$//' \
      | grep -E "^$root/(app|automation|forms|resources)/" | sort -u \
      | xargs -r -P "$jobs" -n 1 clang-tidy --quiet -p "$root/build/$build_dir" \
      || status=1
  done
  if [ $status -ne 0 ]; then echo "clang-tidy: findings above" >&2; return 1; fi
  echo "clang-tidy: no findings"
}

wine_tests() {
  echo "== program suite of the clang 32-bit build under Wine"
  "$root/scripts/with-wine.sh" \
    ctest --test-dir "$root/build/clang-windows32" --no-tests=error -R '^program_test$' --output-on-failure --timeout 900
}

case "$stage" in
  build) build ;;
  wine) wine_tests ;;
  all) build; wine_tests ;;
esac
