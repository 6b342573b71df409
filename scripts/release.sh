#!/usr/bin/env bash
# Makes a release in dist/:
#   Tarnwick-VERSION-win32.zip, Tarnwick-VERSION-win64.zip (Tarnwick.exe and
#   README.txt each), the same files unpacked in Tarnwick-VERSION-win32/ and
#   -win64/, SHA256SUMS over the zips and the exes, and, given the address
#   the zips are downloaded from, package manifests for the 32-bit zip:
#   scoop/tarnwick-idle.json and winget/ (release/scoop, release/winget
#   filled in with the version, the zip's address and its SHA-256).
# The exes are built afresh from the last commit: its files checked out in
# build/release/src, built in new build folders build/release/windows and
# build/release/windows32 (Release, only Tarnwick), so no setting left in a
# working build folder reaches what ships. Each exe is signed when the
# environment names a certificate (scripts/sign-exe.sh says how), then
# where its bytes come from is reported by section, library and object
# (scripts/exe-size-report.sh) and it is checked as it ships
# (scripts/check-released-exe.sh: its format, imports, version, the 32-bit
# exe's size budget...), and so are the manifests
# (scripts/check-manifests.py). Their symbols stay beside them as
# bin/Tarnwick.exe.debug. The version is the CMake project's.
#   release.sh [--download-url URL]   URL: the https:// address of the
#                        folder the zips will be downloaded from; without
#                        it no manifests are written.
#
# A release is a commit's: in a git checkout the script refuses to build
# while any file differs from the last commit (changed, staged, deleted or
# untracked and not ignored), and names those files; when git cannot read
# the checkout it stops with git's message. A copy of the sources without
# .git is built as it is.
#
# The same sources give the same bytes: zip entries go in a fixed order with
# the time of the last commit (SOURCE_DATE_EPOCH, when not set already),
# which is also the signature's signing time.
#   release.sh --check   makes the release twice, the same way, from the
#                        last commit in two temporary folders, one after the
#                        other under another time zone and umask, and
#                        compares every file byte for byte, the manifests
#                        too (for the address given, or an example one).
#                        It checks the unsigned release, whatever the
#                        environment names, and that it ships the exes as
#                        built. It checks the commit, so changes not
#                        committed are no reason to stop: they are named and
#                        left out.
#   release.sh --check --second-build DIR   the same, but when the checkout
#                        has no change the second release is packed from
#                        the exes already built in DIR/windows and
#                        DIR/windows32 (the test command's own builds of the
#                        same files, in other folders with other options),
#                        which must be of the checkout as it stands, instead
#                        of building them again: about 60 CPU-seconds less.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
mode="" download_url="" second_build=""
usage() { echo "usage: $0 [--check [--second-build DIR]] [--download-url https://FOLDER/]" >&2; exit 2; }
while [ $# -gt 0 ]; do
  case "$1" in
    --check) mode=--check ;;
    --second-build) [ $# -ge 2 ] || usage; second_build=$2; shift ;;
    --download-url) [ $# -ge 2 ] || usage; download_url=$2; shift ;;
    *) usage ;;
  esac
  shift
done
# The address goes into JSON and YAML between double quotes and through
# sed: https only, and only characters a folder's address needs, none that
# would end or escape a string, nor a query (?), fragment (#) or &.
url_pattern='^https://[A-Za-z0-9._~:/@!$()*+,;=%-]+$'
if [ -n "$download_url" ] && ! [[ $download_url =~ $url_pattern ]]; then
  echo "release.sh: --download-url takes the https:// address of a folder, without spaces, quotes, ?, # or &: $download_url" >&2
  exit 2
fi
[ -z "$download_url" ] || [[ $download_url == */ ]] || download_url+=/
[ -z "$second_build" ] || [ "$mode" = --check ] || usage
"$root/scripts/ensure-deps.sh"
. "$root/scripts/lib/configure-windows.sh"
jobs=$(nproc)

# --check checks the release as made without a certificate, whatever the
# environment names, and makes the manifests for an example address when
# none is given.
if [ "$mode" = --check ]; then
  unset TARNWICK_SIGN_PFX TARNWICK_SIGN_CERT TARNWICK_SIGN_KEY \
    TARNWICK_SIGN_PASSWORD TARNWICK_SIGN_PASSWORD_FILE
  [ -n "$download_url" ] || download_url=https://tarnwick.example/idle/download/
fi
# Signing when the environment names a certificate; what it names is
# checked now, before the builds.
signing=false
wanted=0
bash "$root/scripts/sign-exe.sh" --wanted || wanted=$?
case $wanted in
  0) signing=true ;;
  3) ;;
  *) exit 1 ;;
esac

# git in the checkout; when it fails (no git, a checkout it refuses to read)
# the release stops with git's own message rather than go on unchecked.
git_here() {  # GIT_ARGS...
  git -C "$root" "$@" || {
    echo "release.sh: git $1 failed in $root (its message is above); a release needs git to read the checkout" >&2
    exit 1
  }
}

in_git=false
if [ -e "$root/.git" ]; then
  in_git=true
  commit=$(git_here rev-parse HEAD) || exit 1
  changes=$(git_here status --porcelain --untracked-files=all) || exit 1
  if [ "$mode" = --check ]; then
    echo "release --check: checks the last commit ($(git_here rev-parse --short HEAD))"
    if [ -n "$changes" ]; then
      echo "  (these files differ from it and are not part of the check:)"
      sed 's/^/  /' <<<"$changes"
    fi
  elif [ -n "$changes" ]; then
    {
      echo "release.sh: these files differ from the last commit (${commit:0:7});"
      echo "a release is made from a commit only: commit or remove the changes first."
      sed 's/^/  /' <<<"$changes"
    } >&2
    exit 1
  fi
fi

if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
  if $in_git; then
    SOURCE_DATE_EPOCH=$(git_here log -1 --format=%ct) || exit 1
  else
    echo "release.sh: not a git checkout: set SOURCE_DATE_EPOCH to the sources' time" >&2
    exit 1
  fi
fi
export SOURCE_DATE_EPOCH

# The sources as committed, in DEST (a new folder): the last commit checked
# out on its own (its objects shared with ours), or, without git, a copy.
copy_sources() {  # DEST
  mkdir -p "$1"
  if $in_git; then
    git_here clone -q --shared --no-checkout "$root" "$1"
    git -C "$1" checkout -q --detach "$commit"
  else
    tar -C "$root" --exclude=./build --exclude=./dist -cf - . | tar -xf - -C "$1"
  fi
}

# The whole release from the sources in SRC: both exes built in new folders
# OUT/windows and OUT/windows32, checked and packed into DIST. Both the
# release and --check make it this way.
make_release() {  # SRC OUT DIST
  local src=$1 out=$2 dist=$3 size
  rm -rf "$out/windows" "$out/windows32" "$dist"
  for size in windows:mingw-w64-x86_64 windows32:mingw-w64-i686; do
    configure_windows "$src" "$out/${size%%:*}" "${size#*:}.cmake" >/dev/null
    cmake --build "$out/${size%%:*}" -j "$jobs" --target Tarnwick >/dev/null
  done
  pack_release "$src" "$out" "$dist"
}

# The release packed from the exes built in OUT/windows and OUT/windows32.
pack_release() {  # SRC OUT DIST
  local src=$1 out=$2 dist=$3
  version=$(sed -n 's/^#define TARNWICK_VERSION_TEXT "\([^"]*\)".*/\1/p' \
    "$out/windows32/resources/tarnwick_version.h")
  [ -n "$version" ] || { echo "release.sh: no version in the build" >&2; exit 1; }
  mkdir -p "$dist"
  package "$out/windows32" "$dist" win32 PE32 i686-w64-mingw32-objdump "$src"
  package "$out/windows" "$dist" win64 PE32+ x86_64-w64-mingw32-objdump "$src"
  (cd "$dist" && sha256sum "Tarnwick-$version-win32.zip" "Tarnwick-$version-win64.zip" \
    "Tarnwick-$version-win32/Tarnwick.exe" "Tarnwick-$version-win64/Tarnwick.exe" >SHA256SUMS)
  if [ -n "$download_url" ]; then
    bash "$src/scripts/write-manifests.sh" "$dist" "$version" "${download_url}Tarnwick-$version-win32.zip"
    /usr/bin/python3 "$src/scripts/check-manifests.py" "$dist" \
      "$out/windows32/resources/tarnwick_version.h" "${download_url}Tarnwick-$version-win32.zip"
  fi
}

package() {  # BUILD_DIR DIST NAME PE_FORMAT OBJDUMP SRC
  local build=$1 dist=$2 name=$3 src=$6
  local exe=$build/bin/Tarnwick.exe folder=$dist/Tarnwick-$version-$name
  if $signing; then
    bash "$src/scripts/sign-exe.sh" "$build/bin/Tarnwick.exe" "$build/bin/Tarnwick-signed.exe"
    exe=$build/bin/Tarnwick-signed.exe
  fi
  # The report first: an exe over its budget fails the check below.
  echo "== $name: Tarnwick.exe$($signing && echo ", signed"), $(stat -c %s "$exe") bytes"
  bash "$src/scripts/exe-size-report.sh" "$build/bin/Tarnwick.map"
  bash "$src/scripts/check-released-exe.sh" "$exe" "$4" \
    "$build/resources/tarnwick_version.h" "$5"
  mkdir "$folder"
  cp "$exe" "$folder/Tarnwick.exe"
  # Windows line ends for Notepad.
  sed -e "s/@VERSION@/$version/g" -e 's/$/\r/' "$src/release/README.txt" >"$folder/README.txt"
  chmod 644 "$folder/Tarnwick.exe" "$folder/README.txt"
  touch -d "@$SOURCE_DATE_EPOCH" "$folder/Tarnwick.exe" "$folder/README.txt"
  # -X: no extra fields (owner, access times); -D: no folder entries. Zip
  # times are local times: UTC makes them the same everywhere.
  (cd "$folder" && TZ=UTC zip -X -D -q -9 "../Tarnwick-$version-$name.zip" Tarnwick.exe README.txt)
}

# What --check compares: the release and both debug files.
made_files() {  # OUT
  (cd "$1" && find dist windows/bin/Tarnwick.exe.debug windows32/bin/Tarnwick.exe.debug \
    -type f | LC_ALL=C sort)
}

check() {
  local status=0 first second files file
  work=$(mktemp -d /tmp/tarnwick-release.XXXXXX)
  trap 'rm -rf "$work"' EXIT
  first=$work/first/tarnwick second=$work/second/elsewhere/tarnwick
  echo "== release build 1 in $first"
  copy_sources "$first/src"
  make_release "$first/src" "$first" "$first/dist"
  copy_sources "$second/src"
  if [ -n "$second_build" ] && { ! $in_git || [ -z "$changes" ]; }; then
    # What packing reads of a build, copied as it stands.
    echo "== release 2 in $second, of the exes built in $second_build"
    local size part
    for size in windows windows32; do
      for part in bin/Tarnwick.exe bin/Tarnwick.exe.debug bin/Tarnwick.map resources/tarnwick_version.h; do
        mkdir -p "$(dirname "$second/$size/$part")"
        cp -p "$second_build/$size/$part" "$second/$size/$part"
      done
    done
    (umask 077; export TZ=Pacific/Kiritimati; pack_release "$second/src" "$second" "$second/dist") >/dev/null
  else
    echo "== release build 2 in $second"
    (umask 077; export TZ=Pacific/Kiritimati; make_release "$second/src" "$second" "$second/dist") >/dev/null
  fi

  files=$(made_files "$first")
  if [ "$files" != "$(made_files "$second")" ]; then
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
  # Unsigned, the release ships each exe as the build made it.
  for file in windows32/bin/Tarnwick.exe:win32 windows/bin/Tarnwick.exe:win64; do
    if ! cmp "$first/${file%%:*}" "$first/dist/Tarnwick-$version-${file#*:}/Tarnwick.exe"; then
      echo "release --check: the unsigned release does not ship ${file%%:*} as built" >&2
      status=1
    fi
  done
  [ $status -eq 0 ] && echo "release --check: both builds gave the same bytes, the exes as built"
  return $status
}
if [ "$mode" = --check ]; then check; exit; fi

out=$root/build/release
rm -rf "$out"
copy_sources "$out/src"
make_release "$out/src" "$out" "$root/dist"

echo "dist/ (version $version$($signing && echo ", exes signed" || echo ", exes not signed")):"
(cd "$root/dist" && find . -type f -printf '%s  %P\n' | LC_ALL=C sort -k2 | sed 's/^/  /')
[ -n "$download_url" ] || echo "no package manifests: give --download-url https://FOLDER/ (where the zips will be) to write them"
echo "debug files: build/release/windows32/bin/Tarnwick.exe.debug, build/release/windows/bin/Tarnwick.exe.debug"
