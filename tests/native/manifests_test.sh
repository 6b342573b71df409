#!/usr/bin/env bash
# A release's package manifests: write-manifests.sh fills the templates so
# that check-manifests.py (every field Scoop and winget 1.6.0 require, with
# its type; the version; the zip's address and SHA-256) passes them, and
# the check fails each manifest spoilt in one way.
#   manifests_test.sh SOURCE_ROOT
set -euo pipefail
root=$1
work=$(mktemp -d /tmp/tarnwick-manifests.XXXXXX)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

url=https://tarnwick.example/idle/download/Tarnwick-1.00-win32.zip
printf '#define TARNWICK_VERSION_TEXT "1.00"\n' >"$work/version.h"
mkdir "$work/made"
printf 'MZ not a real exe' >"$work/made/Tarnwick.exe"
(cd "$work/made" && zip -q -X Tarnwick-1.00-win32.zip Tarnwick.exe && rm Tarnwick.exe)
bash "$root/scripts/write-manifests.sh" "$work/made" 1.00 "$url"
check() {  # DIST: check-manifests.py's output; its status in $status
  status=0
  output=$(/usr/bin/python3 "$root/scripts/check-manifests.py" "$1" "$work/version.h" "$url" 2>&1) \
    || status=$?
}
check "$work/made"
[ "$status" -eq 0 ] || fail "the manifests as written do not pass: $output"
grep -q "SHA-256 $(sha256sum "$work/made/Tarnwick-1.00-win32.zip" | cut -d' ' -f1)" <<<"$output" \
  || fail "the check did not report the zip's hash: $output"

# Each row spoils one file (under the dist) with one sed expression; the
# check must fail and say what it found.
while IFS='|' read -r file expression expected; do
  rm -rf "$work/spoilt"
  cp -r "$work/made" "$work/spoilt"
  sed -i "$expression" "$work/spoilt/$file"
  cmp -s "$work/made/$file" "$work/spoilt/$file" && { fail "row '$expression' changed nothing"; continue; }
  check "$work/spoilt"
  [ "$status" -ne 0 ] || fail "$file with '$expression' passed the check"
  grep -q -- "$expected" <<<"$output" || fail "$file with '$expression': not '$expected' in: $output"
done <<'ROWS'
winget/Orvix.TarnwickIdle.yaml|s/"1.00"/1.00/|PackageVersion is float 1.0
winget/Orvix.TarnwickIdle.installer.yaml|s/InstallerSha256: "[0-9A-F]*"/InstallerSha256: "0000000000000000000000000000000000000000000000000000000000000000"/|is not the zip's
winget/Orvix.TarnwickIdle.installer.yaml|s/RelativeFilePath: Tarnwick.exe/RelativeFilePath: bin\/Tarnwick.exe/|RelativeFilePath is 'bin/Tarnwick.exe'
winget/Orvix.TarnwickIdle.installer.yaml|s/NestedInstallerType: portable/NestedInstallerType: exe/|NestedInstallerType is 'exe'
winget/Orvix.TarnwickIdle.installer.yaml|s/^  - Architecture/  Architecture/|ScannerError\|ParserError\|mapping values
winget/Orvix.TarnwickIdle.locale.en-US.yaml|/^Publisher:/d|no Publisher
winget/Orvix.TarnwickIdle.locale.en-US.yaml|s/^ManifestVersion: 1.6.0/ManifestVersion: 1.5.0/|ManifestVersion is '1.5.0'
scoop/tarnwick-idle.json|s/"persist"/"persists"/|no persist
scoop/tarnwick-idle.json|s/"hash": "[0-9a-f]*"/"hash": "0000000000000000000000000000000000000000000000000000000000000000"/|hash is
scoop/tarnwick-idle.json|s/"version": "1.00"/"version": 1.00/|version is float
scoop/tarnwick-idle.json|s/win32.zip"/win64.zip"/|url is
ROWS

[ $failures -eq 0 ] && echo "the manifests as written pass, and each spoilt one fails the check"
exit $((failures > 0))
