#!/usr/bin/env bash
# Builds everything and runs every test: the native unit tests (with
# AddressSanitizer and UBSan), then the Windows tests under Wine on a virtual
# display, for 64-bit (build/windows) and 32-bit (build/windows32) Windows,
# each size also against the other size's simulated chat client; then makes
# the release twice in two folders and compares the bytes. Exits non-zero
# when any test fails.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/ensure-deps.sh"
jobs=$(nproc)

cmake -S "$root" -B "$root/build/native" -DCMAKE_BUILD_TYPE=Debug -DTARNWICK_SANITIZE=ON >/dev/null
cmake --build "$root/build/native" -j "$jobs"
ctest --test-dir "$root/build/native" --output-on-failure -j "$jobs" --timeout 300

# Both sizes are built before either is tested: each is tested against the
# other's simulated client too.
build_windows() {  # BUILD_DIR TOOLCHAIN OTHER_SIZE_BUILD_DIR
  cmake -S "$root" -B "$root/build/$1" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/$2" -DTARNWICK_PEER_BIN="$root/build/$3/bin" >/dev/null
  cmake --build "$root/build/$1" -j "$jobs"
}
build_windows windows mingw-w64-x86_64.cmake windows32
build_windows windows32 mingw-w64-i686.cmake windows

# Windows tests drive real windows: they run one at a time. One Wine prefix
# serves both sizes; a failing size does not stop the other from running.
"$root/scripts/with-wine.sh" bash -c '
  status=0
  for build in "$@"; do
    echo "== Windows tests in $build"
    ctest --test-dir "$build" --output-on-failure --timeout 900 || status=1
  done
  exit $status' windows-tests "$root/build/windows" "$root/build/windows32"

bash "$root/scripts/clang-check.sh"  # clang builds and tests, clang-tidy (README: Building with clang)

# The release: two builds in two temporary folders give the same bytes.
bash "$root/scripts/release.sh" --check
