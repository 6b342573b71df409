#!/usr/bin/env bash
# The exe's size: the released-exe check fails a 32-bit exe above its
# budget of 400,000 bytes (and only that), and the size report sums a
# linker map's sections by section, library and object.
#   exe_size_test.sh SOURCE_ROOT
set -euo pipefail
root=$1
work=$(mktemp -d /tmp/tarnwick-exe-size.XXXXXX)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

# The budget. The files are no exes, so the other checks fail too; only the
# budget's line is looked at.
printf '#define TARNWICK_VERSION_%s %s\n' MAJOR 1 MINOR 0 PATCH 0 TEXT '"1.00"' >"$work/version.h"
while read -r format size over; do
  rm -f "$work/Tarnwick.exe"
  truncate -s "$size" "$work/Tarnwick.exe"
  output=$(bash "$root/scripts/check-released-exe.sh" "$work/Tarnwick.exe" "$format" \
    "$work/version.h" true 2>&1) || true
  if [ "$over" = yes ]; then
    grep -q "$size bytes, above the 32-bit exe's budget of 400000 bytes" <<<"$output" \
      || fail "a $format exe of $size bytes passed the budget: $output"
  else
    ! grep -q budget <<<"$output" || fail "a $format exe of $size bytes failed the budget: $output"
  fi
done <<'ROWS'
PE32 400001 yes
PE32 400000 no
PE32+ 450000 no
ROWS

# The report: a map with a discarded section (not linked), a long section
# name on a line of its own, archive members, an object linked on its own,
# the exe's own objects (app), and debug sections (not in the exe).
cat >"$work/Tarnwick.map" <<'MAP'
Discarded input sections

 .text          0x00000000      0x900 libbig.a(unused.o)

Linker script and memory map

.text           0x00401000    0x3000
 .text          0x00401000      0x100 /usr/lib/crt2.o
 .text          0x00401100      0x200 /usr/lib/libx.a(one.o)
                0x00401100                SomeFunction
 .text.a_function_with_a_very_long_name
                0x00401300      0x300 /usr/lib/libx.a(two.o)
 .text          0x00401600       0x10 CMakeFiles/Tarnwick.dir/objects.a(main.cpp.obj)
 *fill*         0x00401610        0x10
.rdata          0x00405000      0x400
 .rdata$zzz     0x00405000       0x40 /usr/lib/libx.a(one.o)
.debug_info     0x00407000     0x5000
 .debug_info    0x00407000     0x5000 /usr/lib/libx.a(one.o)
MAP
report=$(bash "$root/scripts/exe-size-report.sh" "$work/Tarnwick.map")
expected='by section:
     1552  .text
       64  .rdata
by library:
     1344  libx.a
      256  crt2.o
       16  app
largest objects (library object):
      768  libx.a two.o
      576  libx.a one.o
      256  crt2.o crt2.o
       16  app main.cpp.obj'
[ "$report" = "$expected" ] || fail "the size report was
$report
expected
$expected"
[ $failures -eq 0 ] && echo "the 32-bit exe's budget holds, and the size report sums the map"
exit $((failures > 0))
