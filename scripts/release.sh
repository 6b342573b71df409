#!/usr/bin/env bash
# Makes a release in dist/:
#   Tarnwick-VERSION-win32.zip, Tarnwick-VERSION-win64.zip (Tarnwick.exe and
#   README.txt each), the same files unpacked in Tarnwick-VERSION-win32/ and
#   -win64/, and SHA256SUMS over the zips and the exes.
# The exes are those of build/windows32 and build/windows, configured as
# scripts/test.sh configures them (Release), so the exe that ships is the one
# the Windows tests run; only Tarnwick is built here. Their symbols stay
# beside them as bin/Tarnwick.exe.debug. The version is the CMake project's.
#
# A release is a commit's: in a git checkout the script refuses to build
# while any file differs from the last commit (changed, staged, deleted or
# untracked and not ignored), and names those files. A copy of the sources
# without .git is built as it is.
#
# The same sources give the same bytes: zip entries go in a fixed order with
# the time of the last commit (SOURCE_DATE_EPOCH, when not set already).
#   release.sh --check   makes the release twice, from two clones of the last
#                        commit in two temporary folders, one after the
#                        other under another time zone and umask, and
#                        compares every file byte for byte. It checks the
#                        commit, so changes not committed are no reason to
#                        stop: they are named and left out.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/ensure-deps.sh"

in_git=false
if git -C "$root" rev-parse --git-dir >/dev/null 2>&1; then
  in_git=true
  changes=$(git -C "$root" status --porcelain --untracked-files=all)
  if [ "${1:-}" = --check ]; then
    # --check builds clones of the last commit: changes are no reason to stop.
    echo "release --check: checks the last commit ($(git -C "$root" rev-parse --short HEAD))"
    if [ -n "$changes" ]; then
      echo "  (these files differ from it and are not part of the check:)"
      sed 's/^/  /' <<<"$changes"
    fi
  elif [ -n "$changes" ]; then
    {
      echo "release.sh: these files differ from the last commit ($(git -C "$root" rev-parse --short HEAD));"
      echo "a release is made from a commit only: commit or remove the changes first."
      sed 's/^/  /' <<<"$changes"
    } >&2
    exit 1
  fi
fi

if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
  SOURCE_DATE_EPOCH=$(git -C "$root" log -1 --format=%ct 2>/dev/null) || {
    echo "release.sh: not a git checkout: set SOURCE_DATE_EPOCH to the sources' time" >&2
    exit 1
  }
fi
export SOURCE_DATE_EPOCH

check() {
  local status=0
  work=$(mktemp -d /tmp/tarnwick-release.XXXXXX)
  trap 'rm -rf "$work"' EXIT
  local first=$work/first/tarnwick second=$work/second/elsewhere/src
  local commit
  $in_git && commit=$(git -C "$root" rev-parse HEAD)
  for copy in "$first" "$second"; do
    mkdir -p "$copy"
    # The last commit, checked out on its own (its objects shared with ours).
    if $in_git; then
      git clone -q --shared --no-checkout "$root" "$copy"
      git -C "$copy" checkout -q --detach "$commit"
    else
      tar -C "$root" --exclude=./build --exclude=./dist -cf - . | tar -xf - -C "$copy"
    fi
  done
  echo "== release build 1 in $first"
  bash "$first/scripts/release.sh" >/dev/null
  echo "== release build 2 in $second"
  (umask 077; TZ=Pacific/Kiritimati bash "$second/scripts/release.sh" >/dev/null)

  local files
  files=$(cd "$first" && find dist build/windows/bin/Tarnwick.exe.debug \
    build/windows32/bin/Tarnwick.exe.debug -type f | LC_ALL=C sort)
  if [ "$files" != "$(cd "$second" && find dist build/windows/bin/Tarnwick.exe.debug \
      build/windows32/bin/Tarnwick.exe.debug -type f | LC_ALL=C sort)" ]; then
    echo "release --check: the two builds made different files" >&2
    status=1
  fi
  for file in $files; do
    if cmp "$first/$file" "$second/$file"; then
      echo "same: $file ($(stat -c %s "$first/$file") bytes)"
    else
      status=1
    fi
  done
  [ $status -eq 0 ] && echo "release --check: both builds gave the same bytes"
  return $status
}
case "${1:-}" in
  "") ;;
  --check) check; exit ;;
  *) echo "usage: $0 [--check]" >&2; exit 2 ;;
esac

# Built as scripts/test.sh builds them (each size names the other's bin
# folder for its tests), so the two scripts share one configuration.
jobs=$(nproc)
build_windows() {  # BUILD_DIR TOOLCHAIN OTHER_SIZE_BUILD_DIR
  cmake -S "$root" -B "$root/build/$1" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/$2" -DTARNWICK_PEER_BIN="$root/build/$3/bin" >/dev/null
  cmake --build "$root/build/$1" -j "$jobs" --target Tarnwick >/dev/null
}
build_windows windows mingw-w64-x86_64.cmake windows32
build_windows windows32 mingw-w64-i686.cmake windows

version=$(sed -n 's/^#define TARNWICK_VERSION_TEXT "\([^"]*\)".*/\1/p' \
  "$root/build/windows32/resources/tarnwick_version.h")
[ -n "$version" ] || { echo "release.sh: no version in the build" >&2; exit 1; }

dist=$root/dist
rm -rf "$dist"
mkdir -p "$dist"
package() {  # BUILD_DIR NAME PE_FORMAT OBJDUMP
  local exe=$root/build/$1/bin/Tarnwick.exe folder=$dist/Tarnwick-$version-$2
  bash "$root/scripts/check-released-exe.sh" "$exe" "$3" \
    "$root/build/$1/resources/tarnwick_version.h" "$4"
  mkdir "$folder"
  cp "$exe" "$folder/Tarnwick.exe"
  # Windows line ends for Notepad.
  sed -e "s/@VERSION@/$version/g" -e 's/$/\r/' "$root/release/README.txt" >"$folder/README.txt"
  chmod 644 "$folder/Tarnwick.exe" "$folder/README.txt"
  touch -d "@$SOURCE_DATE_EPOCH" "$folder/Tarnwick.exe" "$folder/README.txt"
  # -X: no extra fields (owner, access times); -D: no folder entries. Zip
  # times are local times: UTC makes them the same everywhere.
  (cd "$folder" && TZ=UTC zip -X -D -q -9 "../Tarnwick-$version-$2.zip" Tarnwick.exe README.txt)
}
package windows32 win32 PE32 i686-w64-mingw32-objdump
package windows win64 PE32+ x86_64-w64-mingw32-objdump
(cd "$dist" && sha256sum "Tarnwick-$version-win32.zip" "Tarnwick-$version-win64.zip" \
  "Tarnwick-$version-win32/Tarnwick.exe" "Tarnwick-$version-win64/Tarnwick.exe" >SHA256SUMS)

echo "dist/ (version $version):"
(cd "$dist" && ls -l Tarnwick-*.zip Tarnwick-*/Tarnwick.exe SHA256SUMS | awk '{ print "  " $5 "  " $9 }')
echo "debug files: build/windows32/bin/Tarnwick.exe.debug, build/windows/bin/Tarnwick.exe.debug"
