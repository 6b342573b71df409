#!/usr/bin/env bash
# Writes the package manifests of a release's 32-bit zip into DIST:
#   write-manifests.sh DIST VERSION URL
# scoop/tarnwick-idle.json and winget/ (version, installer and default-locale
# manifests), from the templates in release/scoop and release/winget with
# the version, URL (the zip's address) and the zip's SHA-256 filled in.
# release.sh checks URL first (https, no character special to sed, JSON or
# YAML strings), and so does this.
set -euo pipefail
[ $# -eq 3 ] || { echo "usage: $0 DIST VERSION URL" >&2; exit 2; }
root=$(cd "$(dirname "$0")/.." && pwd)
dist=$1 version=$2 url=$3
url_pattern='^https://[A-Za-z0-9._~:/@!$()*+,;=%-]+$'
[[ $url =~ $url_pattern ]] || { echo "write-manifests.sh: not an address to write: $url" >&2; exit 2; }
[[ $version =~ ^[0-9.]+$ ]] || { echo "write-manifests.sh: not a version: $version" >&2; exit 2; }
sha256=$(sha256sum "$dist/Tarnwick-$version-win32.zip" | cut -d' ' -f1)
for kind in scoop winget; do
  mkdir -p "$dist/$kind"
  for template in "$root/release/$kind"/*; do
    sed -e "s|@VERSION@|$version|g" -e "s|@ZIP_URL@|$url|g" \
      -e "s|@ZIP_SHA256@|$sha256|g" -e "s|@ZIP_SHA256_UPPER@|${sha256^^}|g" \
      "$template" >"$dist/$kind/${template##*/}"
    chmod 644 "$dist/$kind/${template##*/}"
  done
done
