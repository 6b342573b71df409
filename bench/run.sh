#!/usr/bin/env bash
# Builds the benchmarks in the Windows configuration and runs them under Wine.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/ensure-deps.sh"
build="$root/build/windows"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" >/dev/null
cmake --build "$build" -j "$(nproc)" --target bench_send_chat_line bench_pause_cpu bench_program
"$root/scripts/with-wine.sh" bash -c \
  "cd '$build/bin' && wine bench_send_chat_line.exe && wine bench_pause_cpu.exe && wine bench_program.exe"
