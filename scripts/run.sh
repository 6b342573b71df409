#!/usr/bin/env bash
# The main job: Tarnwick.exe under Wine beside the simulated chat client, on
# the user's display when there is one, else on a virtual one. It is driven
# through start-up, START, one real minute tick, STOP, advertise and exit,
# while the room's transcript prints as it arrives. A screenshot of the main
# window is saved as build/demo/main-window.png.
#   run.sh           the whole program (about 80 seconds)
#   run.sh --lines   only the ten lines, sent through the automation module
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/ensure-deps.sh"
cmake -S "$root" -B "$root/build/windows" -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" >/dev/null
cmake --build "$root/build/windows" -j "$(nproc)" --target Tarnwick simclient send_lines drive_program >/dev/null
mkdir -p "$root/build/demo"
exec "$root/scripts/with-wine.sh" --user-display bash "$root/scripts/drive-demo.sh" "${1:-}"
