#!/usr/bin/env bash
# Runs inside with-wine.sh: starts the simulated client and the program and
# drives the program with real mouse clicks and keys through xdotool.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bin="$root/build/windows/bin"
out="$root/build/demo"
transcript="$out/transcript.txt"
: > "$transcript"
pids=()
cleanup() { for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done; }
trap cleanup EXIT

step() { printf '\n== %s\n' "$*"; }
# Prints each line the room takes: its time and its text, decoded from UTF-8.
tail -n +1 -s 0.2 -F "$transcript" 2>/dev/null | while IFS=$'\t' read -r at room text; do
  printf '%s  %s\n' "$at" "$text"
done &
pids+=($!)

wine "$bin/simclient.exe" --screen-name "Kit Ren" --transcript "$(winepath -w "$transcript")" &
pids+=($!)
for _ in $(seq 100); do xdotool search --name '^Simulated chat client$' >/dev/null 2>&1 && break; sleep 0.2; done
sleep 1

if [ "${1:-}" = "--lines" ]; then
  step "sending the ten lines through the module"
  wine "$bin/send_lines.exe"
  sleep 2
  exit 0
fi

step "start-up: banner and login"
wine "$bin/Tarnwick.exe" &
program=$!
pids+=($program)
wid=""
for _ in $(seq 150); do wid=$(xdotool search --name '^Form1$' 2>/dev/null | head -1 || true); [ -n "$wid" ] && break; sleep 0.2; done
[ -n "$wid" ] || { echo "the main window did not show" >&2; exit 1; }
sleep 1
# Label centres in the main window: FILE, START, STOP.
click() { xdotool mousemove --window "$wid" "$1" 32 click 1; }
file_label=12 start_label=70 stop_label=190

step "START, then one minute for the first tick"
click $start_label
sleep 62
import -window "$wid" "$out/main-window.png" && echo "screenshot: $out/main-window.png"

step "STOP"
click $stop_label
sleep 2

step "FILE > advertise"
click $file_label
sleep 0.5
xdotool key Down Down Return
sleep 3

step "FILE > exit"
click $file_label
sleep 0.5
xdotool key Up Return
wait $program || true
sleep 2
step "the program has ended"
