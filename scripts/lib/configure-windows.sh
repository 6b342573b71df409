# Sourced by the scripts that build for Windows (test.sh, release.sh,
# run.sh, bench/run.sh, clang-check.sh): the one way a Windows build folder
# is configured, so the exe the tests run, the demo's and the release's are
# built alike.

# Configures BUILD_DIR as a Release cross build of the sources in SOURCE_DIR
# with the toolchain file TOOLCHAIN of SOURCE_DIR/cmake (mingw-w64-i686.cmake,
# clang-mingw-x86_64.cmake...), and any further cmake options after it.
configure_windows() {  # SOURCE_DIR BUILD_DIR TOOLCHAIN [CMAKE_OPTION...]
  local source=$1 build=$2 toolchain=$3
  shift 3
  cmake -S "$source" -B "$build" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$source/cmake/$toolchain" "$@"
}
