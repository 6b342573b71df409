#!/usr/bin/env bash
# A release's signature (scripts/sign-exe.sh) on an exe as it ships, with a
# CA and a code-signing certificate made here for the test:
#   - osslsigncode verify accepts the signed exe against that CA, and
#     refuses it with one byte changed;
#   - the signature is SHA-256, signed at SOURCE_DATE_EPOCH, and signing
#     again gives the same bytes;
#   - the released-exe check still passes on the signed exe;
# for each way the certificate is given: a PFX with its password in a file
# or in the environment, a certificate and a key file.
#   signed_exe_test.sh EXE PE32|PE32+ VERSION_HEADER OBJDUMP
set -euo pipefail
[ $# -eq 4 ] || { echo "usage: $0 EXE PE32|PE32+ VERSION_HEADER OBJDUMP" >&2; exit 2; }
root=$(cd "$(dirname "$0")/../.." && pwd)
exe=$(realpath "$1") format=$2 header=$(realpath "$3") objdump=$4
work=$(mktemp -d /tmp/tarnwick-signed-exe.XXXXXX)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
cd "$work"

# The CA, and the publisher's certificate it issues for code signing.
openssl req -x509 -newkey rsa:2048 -nodes -keyout ca.key -out ca.pem -days 3650 \
  -subj "/CN=Tarnwick test CA" -addext "basicConstraints=critical,CA:TRUE" \
  -addext "keyUsage=critical,keyCertSign" 2>/dev/null
openssl req -newkey rsa:2048 -nodes -keyout publisher.key -out publisher.csr \
  -subj "/CN=Tarnwick test publisher" 2>/dev/null
printf '%s\n' basicConstraints=CA:FALSE keyUsage=critical,digitalSignature \
  extendedKeyUsage=codeSigning >publisher.ext
openssl x509 -req -in publisher.csr -CA ca.pem -CAkey ca.key -CAcreateserial -days 3650 \
  -extfile publisher.ext -out publisher.pem 2>/dev/null
printf 'test-password\n' >password
openssl pkcs12 -export -inkey publisher.key -in publisher.pem -certfile ca.pem \
  -passout file:password -out publisher.pfx

export SOURCE_DATE_EPOCH=1700000000
sign() {  # OUT | --wanted: sign-exe.sh on $exe with only the settings in $way
  local args=("$exe" "$1")
  [ "$1" != --wanted ] || args=(--wanted)
  env -u TARNWICK_SIGN_PFX -u TARNWICK_SIGN_CERT -u TARNWICK_SIGN_KEY -u TARNWICK_SIGN_PASSWORD \
    -u TARNWICK_SIGN_PASSWORD_FILE "${way[@]}" bash "$root/scripts/sign-exe.sh" "${args[@]}"
}
verify() {  # FILE: osslsigncode's verdict against the test's CA
  osslsigncode verify -CAfile ca.pem -in "$1" >verify.log 2>&1
}
while read -r name settings; do
  read -ra way <<<"$settings"
  sign signed.exe || { fail "$name: sign-exe.sh failed"; continue; }
  verify signed.exe || fail "$name: osslsigncode refused the signed exe: $(tail -5 verify.log)"
  grep -q 'Subject: /CN=Tarnwick test publisher' verify.log || fail "$name: the signature names another signer"
  grep -Eq 'Message digest algorithm *: SHA256' verify.log || fail "$name: the digest is not SHA-256"
  grep -q 'Signing time: Nov 14 22:13:20 2023' verify.log \
    || fail "$name: the signing time is not SOURCE_DATE_EPOCH's: $(grep 'Signing time' verify.log)"
  sign again.exe && cmp -s signed.exe again.exe || fail "$name: signing again gave other bytes"
  bash "$root/scripts/check-released-exe.sh" signed.exe "$format" "$header" "$objdump" >/dev/null \
    || fail "$name: the released-exe check refused the signed exe"

  # One byte of the code changed, past the headers.
  cp signed.exe changed.exe
  byte=$(od -An -tu1 -j 4096 -N 1 changed.exe | tr -d ' ')
  printf "\\$(printf %03o $(((byte + 1) % 256)))" | dd of=changed.exe bs=1 seek=4096 conv=notrunc 2>/dev/null
  ! verify changed.exe || fail "$name: osslsigncode accepted the exe with a byte changed"
done <<'WAYS'
pfx-password-file TARNWICK_SIGN_PFX=publisher.pfx TARNWICK_SIGN_PASSWORD_FILE=password
pfx-password-variable TARNWICK_SIGN_PFX=publisher.pfx TARNWICK_SIGN_PASSWORD=test-password
certificate-and-key TARNWICK_SIGN_CERT=publisher.pem TARNWICK_SIGN_KEY=publisher.key
WAYS

# A wrong password is refused and leaves no exe behind; a certificate named
# but not there, or without its key, is found out before anything is built.
way=(TARNWICK_SIGN_PFX=publisher.pfx TARNWICK_SIGN_PASSWORD=wrong)
rm -f refused.exe
! sign refused.exe 2>/dev/null || fail "sign-exe.sh signed with a wrong password"
[ ! -e refused.exe ] || fail "a refused signing left refused.exe behind"
while read -r expected settings; do
  read -ra way <<<"$settings"
  status=0
  sign --wanted 2>/dev/null || status=$?
  [ "$status" = "$expected" ] || fail "sign-exe.sh --wanted with ${settings:-nothing named}: $status, not $expected"
done <<'WANTED'
0 TARNWICK_SIGN_CERT=publisher.pem TARNWICK_SIGN_KEY=publisher.key
1 TARNWICK_SIGN_PFX=missing.pfx
1 TARNWICK_SIGN_CERT=publisher.pem
3
WANTED

[ $failures -eq 0 ] && echo "$exe signs the same each time, verifies against its CA and not with a byte changed"
exit $((failures > 0))
