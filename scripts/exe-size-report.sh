#!/usr/bin/env bash
# Where an exe's bytes come from, read from the GNU linker's map file (the
# Release build writes bin/Tarnwick.map beside the exe):
#   exe-size-report.sh MAP [OBJECTS]
# prints the bytes each output section takes, then the bytes each library
# (or object file linked on its own) brings, and the OBJECTS largest object
# files (default 25) with their library, largest first. Sizes are the input
# sections' as linked, before the file's alignment.
set -euo pipefail
[ $# -ge 1 ] && [ $# -le 2 ] || { echo "usage: $0 MAP [OBJECTS]" >&2; exit 2; }
map=$1 objects=${2:-25}
[ -r "$map" ] || { echo "exe-size-report.sh: no map file $map" >&2; exit 2; }

# One line per input section kept in the exe: SECTION SIZE LIBRARY OBJECT.
# The map names each below its output section as " .name ADDRESS SIZE FILE",
# or, when the name is long, the name alone and the rest on the next line;
# FILE is "library.a(object.o)" or a path to an object; "app" stands for
# the exe's own objects (app/), which CMake links as objects.a.
sections=$(awk '
  function hex(text,   n, i) {
    n = 0; text = tolower(substr(text, 3))
    for (i = 1; i <= length(text); i++) n = n * 16 + index("0123456789abcdef", substr(text, i, 1)) - 1
    return n
  }
  function add(size, file,   library, object) {
    if (size == 0 || output !~ /^\.(text|data|rdata|eh_frame|pdata|xdata|bss|tls|CRT|idata|rsrc)$/) return
    if (match(file, /\(.*\)$/)) {
      library = substr(file, 1, RSTART - 1); object = substr(file, RSTART + 1, RLENGTH - 2)
    } else {
      library = file; object = file
    }
    sub(/.*\//, "", library); sub(/.*\//, "", object)
    if (library == "objects.a") library = "app"
    print output, size, library, object
  }
  /^Linker script and memory map/ { in_map = 1; next }
  !in_map { next }
  /^\.[^ ]/ { output = $1; pending = 0; next }
  /^ \.[^ ]+$/ { pending = 1; next }
  pending && /^ +0x[0-9a-f]+ +0x[0-9a-f]+ +[^ ]/ { add(hex($2), $3); pending = 0; next }
  { pending = 0 }
  /^ \.[^ ]+ +0x[0-9a-f]+ +0x[0-9a-f]+ +[^ ]/ { add(hex($3), $4) }
' "$map")
[ -n "$sections" ] || { echo "exe-size-report.sh: no linked sections in $map" >&2; exit 1; }

sum_by() {  # FIELDS: sums the size (field 2) over the fields named, largest first
  awk -v fields="$1" '
    { n = split(fields, f, " "); key = $f[1]; for (i = 2; i <= n; i++) key = key " " $f[i]; sum[key] += $2 }
    END { for (key in sum) printf "%9d  %s\n", sum[key], key }' <<<"$sections" | sort -k1,1nr -k2
}
echo "by section:"
sum_by 1
echo "by library:"
sum_by 3
echo "largest objects (library object):"
sum_by "3 4" | awk -v n="$objects" 'NR <= n'  # reads all: head would leave sort a broken pipe
