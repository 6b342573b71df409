#!/usr/bin/env bash
# Runs a command with Wine ready: a private prefix and an X display.
#   with-wine.sh [--user-display] [--dpi DPI] COMMAND...
#   with-wine.sh --make-template DIR
# With --user-display and DISPLAY set, the user's display is used; otherwise a
# virtual Xvfb display on a free number. With --dpi, the prefix's screen has
# that DPI (96 is 100 %, 120 125 %, 144 150 %, 192 200 %). Everything started
# here is stopped here. A call with --user-display and --dpi made inside a
# call with the same --dpi runs in that call's prefix and display: the test
# command's DPI group runs both sizes' DPI test, each a call of its own, in
# one prefix per DPI.
#
# Making a prefix (wineboot) takes some 20 s and 12 CPU-seconds. With
# --make-template, a prefix is made and set up as below (but for the DPI)
# into DIR, a new folder, and kept; with TARNWICK_WINE_TEMPLATE naming such
# a folder, each call copies it (half a second) instead of making its own,
# and a call that finds no folder there (not made yet) makes its own. The
# test command makes one per run. Copies do not share a Wine server: Wine
# keeps one per prefix folder.
set -euo pipefail
use_user_display=0
dpi=""
template_out=""
while [ $# -gt 0 ]; do
  case "$1" in
    --user-display) use_user_display=1; shift ;;
    --dpi) dpi=$2; shift 2 ;;
    --make-template) template_out=$2; shift 2 ;;
    *) break ;;
  esac
done
if [ -n "$template_out" ]; then
  [ ! -e "$template_out" ] || { echo "with-wine.sh: $template_out exists" >&2; exit 2; }
  unset TARNWICK_WINE_TEMPLATE
  set -- true
fi
template=${TARNWICK_WINE_TEMPLATE:-}
[ -n "$template" ] && [ -d "$template" ] || template=""
here=$(cd "$(dirname "$0")" && pwd)
if [ $use_user_display -eq 1 ] && [ -n "$dpi" ] && [ "${TARNWICK_WINE_DPI:-}" = "$dpi" ] &&
   [ -n "${WINEPREFIX:-}" ] && [ -n "${DISPLAY:-}" ]; then
  exec "$@"
fi

xvfb_pid=""
# A copy lies beside its template, on the same file system: its system
# folders are hard links to the template's (Wine only reads its DLLs
# there), so a copy costs little space; a /tmp that is memory (a tmpfs)
# would not hold the test command's ten 1.3 GB prefixes at once.
if [ -n "$template" ]; then
  export WINEPREFIX=$(mktemp -d "${template%/}-copy.XXXXXX")
else
  export WINEPREFIX=$(mktemp -d /tmp/tarnwick-wine.XXXXXX)
fi
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
cleanup() {
  wineserver -k >/dev/null 2>&1 || true
  # Debian's Wine keeps its server's socket in a private folder of /tmp
  # that the prefix names: it goes with the prefix.
  local server_dir
  server_dir=$(cat "$WINEPREFIX/wineserver" 2>/dev/null) || true
  if [[ $server_dir =~ ^wine-[A-Za-z0-9]+$ ]]; then rm -rf "/tmp/$server_dir"; fi
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  rm -rf "$WINEPREFIX"
}
trap cleanup EXIT

if [ $use_user_display -eq 0 ] || [ -z "${DISPLAY:-}" ]; then
  # Only the socket file: no abstract socket, which every root on the machine
  # shares, so a display is ours alone. A number can still be taken between
  # the look and the start (another run starting at the same moment): the
  # display is ours only once our Xvfb holds its lock file (Xvfb writes its
  # pid there); else that Xvfb exits and the next number is tried.
  owns_display() {  # PID NUMBER
    local holder
    kill -0 "$1" 2>/dev/null && [ -e /tmp/.X11-unix/X$2 ] &&
      read -r holder 2>/dev/null </tmp/.X$2-lock && [ "$holder" = "$1" ]
  }
  n=90
  while [ -z "$xvfb_pid" ] && [ $n -lt 190 ]; do
    if [ -e /tmp/.X11-unix/X$n ] || [ -e /tmp/.X$n-lock ]; then n=$((n + 1)); continue; fi
    Xvfb :$n -screen 0 1280x800x24 -nolisten tcp -nolisten local >/dev/null 2>&1 &
    pid=$!
    for _ in $(seq 100); do
      owns_display $pid $n && break
      kill -0 $pid 2>/dev/null || break
      sleep 0.1
    done
    if owns_display $pid $n; then
      xvfb_pid=$pid
    else
      kill $pid 2>/dev/null || true
      wait $pid 2>/dev/null || true
      n=$((n + 1))
    fi
  done
  [ -n "$xvfb_pid" ] || { echo "with-wine.sh: no X display could be started" >&2; exit 1; }
  export DISPLAY=:$n
fi

if [ -n "$template" ]; then
  system_folders=(drive_c/windows/system32 drive_c/windows/syswow64)
  tar -C "$template" "${system_folders[@]/#/--exclude=./}" -cf - . | tar -C "$WINEPREFIX" -xf -
  for folder in "${system_folders[@]}"; do
    if [ -d "$template/$folder" ]; then cp -al "$template/$folder" "$WINEPREFIX/$folder"; fi
  done
else
  wineboot -i >/dev/null 2>&1
  # Wine has no Times New Roman; Liberation Serif has the same metrics.
  wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v 'Times New Roman' /t REG_SZ \
    /d 'Liberation Serif' /f >/dev/null 2>&1
  # Xvfb has no window manager: without this, Wine waits on every hide of an
  # activated window for a manager that never answers.
  wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f >/dev/null 2>&1
  # A crash ends the process at once with Wine's one-line report: no debugger
  # is started (one that cannot start makes Wine end the process instead).
  wine reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\AeDebug' /v Debugger \
    /t REG_SZ /d 'no-debugger-under-test' /f >/dev/null 2>&1
  wine reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\AeDebug' /v Auto \
    /t REG_SZ /d 1 /f >/dev/null 2>&1
  # Focus rectangles show only once the keyboard is used, as Windows has it by
  # default (Wine's default shows them always): a mouse user's look. The
  # setting is bit 0x20 of the mask's first byte.
  mask=$(wine reg query 'HKCU\Control Panel\Desktop' /v UserPreferencesMask 2>/dev/null |
    tr -d '\r' | awk '$1 == "UserPreferencesMask" { print $3 }')
  if [ ${#mask} -ge 2 ]; then
    wine reg add 'HKCU\Control Panel\Desktop' /v UserPreferencesMask /t REG_BINARY \
      /d "$(printf '%02X' $((0x${mask:0:2} & ~0x20)))${mask:2}" /f >/dev/null 2>&1
  fi
fi
if [ -n "$template_out" ]; then
  wineserver -w
  # Whole or not at all: a call may look for it at any moment. Without
  # the name of this prefix's server folder: each copy makes its own.
  cp -a "$WINEPREFIX" "$template_out.part$$"
  rm -f "$template_out.part$$/wineserver"
  mv "$template_out.part$$" "$template_out"
  exit 0
fi
# Read by every Wine process when it starts: the DPI of all its monitors.
if [ -n "$dpi" ]; then
  wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null 2>&1
  export TARNWICK_WINE_DPI=$dpi
else
  unset TARNWICK_WINE_DPI
fi
wineserver -w
"$@"
