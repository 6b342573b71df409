#!/usr/bin/env bash
# Builds the benchmarks for 64-bit and 32-bit Windows and runs both under Wine.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/ensure-deps.sh"
. "$root/scripts/lib/configure-windows.sh"
benchmarks=(bench_send_chat_line bench_pause_cpu bench_program)
for size in "windows mingw-w64-x86_64" "windows32 mingw-w64-i686"; do
  set -- $size
  configure_windows "$root" "$root/build/$1" "$2.cmake" >/dev/null
  cmake --build "$root/build/$1" -j "$(nproc)" --target "${benchmarks[@]}"
done
"$root/scripts/with-wine.sh" bash -c '
  for bin in "$@"; do
    echo "== benchmarks in $bin"
    (cd "$bin" && wine bench_send_chat_line.exe && wine bench_pause_cpu.exe && wine bench_program.exe)
  done' benchmarks "$root/build/windows/bin" "$root/build/windows32/bin"
