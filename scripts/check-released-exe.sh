#!/usr/bin/env bash
# Checks a Tarnwick.exe as it ships:
#   check-released-exe.sh EXE PE32|PE32+ VERSION_HEADER OBJDUMP
# the PE format of its size, imports from Windows' own DLLs only, the version
# of VERSION_HEADER (the build's tarnwick_version.h) in its version block, the
# manifest's processor, no symbol table and no debug sections (a debug link
# names the separate debug file), no link time in its header, Windows 7
# as the lowest Windows in its header and its manifest, and the 32-bit exe
# within its size budget.
# Prints each failed check and exits non-zero when any failed.
set -euo pipefail
[ $# -eq 4 ] || { echo "usage: $0 EXE PE32|PE32+ VERSION_HEADER OBJDUMP" >&2; exit 2; }
exe=$1 format=$2 header=$3 objdump=$4
define() { sed -n "s/^#define TARNWICK_VERSION_$1 \"*\([^\" ]*\).*/\1/p" "$header"; }
major=$(define MAJOR) minor=$(define MINOR) patch=$(define PATCH) version=$(define TEXT)
[ -n "$major" ] && [ -n "$minor" ] && [ -n "$patch" ] && [ -n "$version" ] \
  || { echo "no version in $header" >&2; exit 2; }
failures=0
fail() { echo "FAIL: $exe: $*" >&2; failures=$((failures + 1)); }

# The 32-bit exe, the one users get, stays small: a budget for everything it
# does, with room for what is still to come.
budget=400000
size=$(stat -c %s "$exe")
if [ "$format" = PE32 ] && [ "$size" -gt $budget ]; then
  fail "$size bytes, above the 32-bit exe's budget of $budget bytes (see the release's size report)"
fi

# objdump shows the header's time in local time.
headers=$(TZ=UTC "$objdump" -p "$exe")
sections=$("$objdump" -h "$exe")

grep -Eq "^Magic[[:space:]]+[0-9a-f]+[[:space:]]+\(${format/+/\\+}\)$" <<<"$headers" \
  || fail "not $format: $(grep '^Magic' <<<"$headers")"

# Windows' own DLLs; the MinGW runtime (libstdc++, libgcc, libwinpthread) is
# linked in statically and must not show up here.
system_dlls=" kernel32 user32 gdi32 advapi32 shell32 ole32 oleaut32 oleacc comctl32 comdlg32 "
system_dlls+=" wtsapi32 msvcrt ucrtbase uxtheme shlwapi version winmm imm32 ws2_32 "
imports=$(sed -n 's/^[[:space:]]*DLL Name: //p' <<<"$headers")
[ -n "$imports" ] || fail "no imports found"
for dll in $imports; do
  name=$(tr '[:upper:]' '[:lower:]' <<<"${dll%.[dD][lL][lL]}")
  [[ $system_dlls == *" $name "* || $name == api-ms-win-* ]] || fail "imports $dll"
done

# The lowest Windows the exe runs on, 7 (NT 6.1), in the header's subsystem
# and OS versions and as the first Windows of the manifest's supportedOS list.
for field in Subsystem OSystem; do
  [ "$(sed -n "s/^Major${field}Version[[:space:]]*//p" <<<"$headers").$(sed -n \
      "s/^Minor${field}Version[[:space:]]*//p" <<<"$headers")" = 6.1 ] \
    || fail "its header's ${field} version is not 6.1 (Windows 7): $(grep -E "^M(aj|in)or${field}Version" <<<"$headers" | tr -s '\t\n' '  ')"
done
manifest=$(tr '\r\n\t' '   ' <"$exe" | grep -a -o '<compatibility .*</compatibility>' | head -1 || true)
supported=$(grep -o 'supportedOS Id="{[^}]*}"' <<<"$manifest" | head -1 || true)
[[ $supported == *35138b9a-5d96-4fbd-8e2d-a2440225f93a* ]] \
  || fail "its manifest's first supportedOS is not Windows 7: ${supported:-none}"

grep -Eq "^Time/Date[[:space:]]+Thu Jan  1 00:00:00 1970$" <<<"$headers" \
  || fail "has a time stamp: $(grep '^Time/Date' <<<"$headers")"

"$objdump" -t "$exe" | grep -q '^no symbols$' || fail "has a symbol table"
if grep -Eq '[[:space:]]\.debug_' <<<"$sections"; then fail "has debug sections"; fi
grep -Eq '[[:space:]]\.gnu_debuglink[[:space:]]' <<<"$sections" || fail "has no debug link"

# The manifest's own identity names no processor, any ("*"), or this exe's: a 32-bit
# exe that claims amd64 has a wrong identity, which Windows' side-by-side
# loader may refuse.
identity=$(tr '\r\n\t' '   ' <"$exe" | grep -a -o '<assemblyIdentity[^>]*>' | head -1 || true)
[ -n "$identity" ] || fail "has no manifest"
processor=$(sed -n 's/.*processorArchitecture="\([^"]*\)".*/\1/p' <<<"$identity" | tr '[:upper:]' '[:lower:]')
[ "$format" = PE32 ] && own_processor=x86 || own_processor=amd64
[ -z "$processor" ] || [ "$processor" = "*" ] || [ "$processor" = "$own_processor" ] \
  || fail "its manifest names processor $processor"

# The version block, found in the file's bytes written as hex pairs: the fixed
# part (signature FEEF04BD, then file and product version as 16-bit words
# minor, major, build, patch, little-endian) and the two version strings
# (UTF-16LE, the value after its key's terminator and padding).
hex=$(od -An -v -tx1 "$exe" | tr -d '\n')
word() { printf ' %02x %02x' $(($1 & 255)) $(($1 >> 8)); }
utf16() { local s=$1 out="" i; for ((i = 0; i < ${#s}; i++)); do out+=$(printf ' %02x 00' "'${s:i:1}"); done; echo "$out"; }
numbers="$(word "$minor")$(word "$major")$(word 0)$(word "$patch")"
[[ $hex == *" bd 04 ef fe 00 00 01 00$numbers$numbers"* ]] \
  || fail "no version block with file and product version $major.$minor.$patch"
for key in FileVersion ProductVersion; do
  grep -Eq "$(utf16 "$key")( 00 00)+$(utf16 "$version") 00 00" <<<"$hex" \
    || fail "no $key \"$version\""
done

[ $failures -eq 0 ] && echo "$exe: $format, $size bytes, system DLLs only ($(echo $imports)), version $version, stripped, Windows 7 and later"
exit $((failures > 0))
