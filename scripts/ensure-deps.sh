#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the demo need, when missing.
set -euo pipefail
# The 32-bit build needs the i686 compiler and Wine's 32-bit side (i386 packages).
# The release reads its time and its files from git. clang, lld and clang-tidy
# are the second compiler and the analyser (scripts/clang-check.sh).
# osslsigncode signs a release's exes (openssl makes the tests' certificates);
# python3-yaml reads its package manifests back (scripts/check-manifests.py).
packages=(cmake make g++ googletest g++-mingw-w64-x86-64-posix g++-mingw-w64-i686-posix
          clang lld clang-tidy osslsigncode openssl python3 python3-yaml
          wine wine64 wine32:i386 xvfb
          fonts-liberation x11-utils imagemagick zip git)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
dpkg --print-foreign-architectures | grep -qx i386 || dpkg --add-architecture i386
apt-get update -qq
# With recommends: Wine's X11 driver needs the X libraries and fonts they bring.
apt-get install -y -qq "${missing[@]}" >/dev/null
