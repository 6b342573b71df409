#!/usr/bin/env bash
# The main job: Tarnwick.exe under Wine beside the simulated chat client, on
# the user's display when there is one, else on a virtual one. It is driven
# through start-up, START, one real minute tick, STOP, advertise and exit,
# while the room's transcript prints as it arrives. Screenshots of the main
# window and of the room are saved as build/demo/main-window.png and room.png.
# Both sizes are built (build/windows, build/windows32); the demo runs the
# 32-bit one, which users run on any Windows.
#   run.sh             the whole program (about 80 seconds)
#   run.sh --lines     only the ten lines, sent through the automation module
#   run.sh --dpi 144   either of them with the screen at that DPI (144 is 150 %);
#                      the screenshots are saved beside the 96-DPI ones, with
#                      -144dpi in their names
set -euo pipefail
mode=""
dpi=""
while [ $# -gt 0 ]; do
  case "$1" in
    --lines) mode=--lines; shift ;;
    --dpi) dpi=${2:?run.sh: --dpi needs a DPI such as 144}; shift 2 ;;
    *) echo "usage: run.sh [--lines] [--dpi DPI]" >&2; exit 2 ;;
  esac
done
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/ensure-deps.sh"
. "$root/scripts/lib/configure-windows.sh"
for size in "windows mingw-w64-x86_64" "windows32 mingw-w64-i686"; do
  set -- $size
  configure_windows "$root" "$root/build/$1" "$2.cmake" >/dev/null
  cmake --build "$root/build/$1" -j "$(nproc)" --target Tarnwick simclient send_lines drive_program >/dev/null
done
mkdir -p "$root/build/demo"
if [ -n "$dpi" ]; then
  export TARNWICK_DEMO_SUFFIX="-${dpi}dpi"
  exec "$root/scripts/with-wine.sh" --user-display --dpi "$dpi" bash "$root/scripts/drive-demo.sh" $mode
fi
exec "$root/scripts/with-wine.sh" --user-display bash "$root/scripts/drive-demo.sh" $mode
