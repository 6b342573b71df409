#!/usr/bin/env bash
# Signs an exe with Authenticode (SHA-256) through osslsigncode:
#   sign-exe.sh IN OUT
# The certificate and its key come from the environment, never from the
# command line (which ps and logs show):
#   TARNWICK_SIGN_PFX               a PKCS#12 file (.pfx, .p12) with both, or
#   TARNWICK_SIGN_CERT and _KEY     the certificate (PEM or DER, the chain
#                                   after it) and its private key;
#   TARNWICK_SIGN_PASSWORD_FILE     a file holding the PFX's or key's password,
#   or TARNWICK_SIGN_PASSWORD       the password itself (handed over through
#                                   a pipe), when there is one.
# The signing time is SOURCE_DATE_EPOCH (the commit's time in a release), and
# no time-stamp server is asked, so the same exe, certificate and key give
# the same bytes (with an RSA key; ECDSA signatures differ each time).
#   sign-exe.sh --wanted   exits 0 when the environment names a certificate
#                          and all it needs is there, 3 when it names none,
#                          and 1, saying what is missing, otherwise
set -euo pipefail
die() { echo "sign-exe.sh: $*" >&2; exit 1; }
readable() { [ -f "$1" ] && [ -r "$1" ] || die "$2 is no readable file: $1"; }

# The certificate, key and password options for osslsigncode, from the
# environment; dies when what it names is incomplete or unreadable.
read_environment() {
  if [ -n "${TARNWICK_SIGN_PFX:-}" ]; then
    [ -z "${TARNWICK_SIGN_CERT:-}${TARNWICK_SIGN_KEY:-}" ] \
      || die "give either TARNWICK_SIGN_PFX or TARNWICK_SIGN_CERT and TARNWICK_SIGN_KEY, not both"
    readable "$TARNWICK_SIGN_PFX" TARNWICK_SIGN_PFX
    credentials=(-pkcs12 "$TARNWICK_SIGN_PFX")
  else
    [ -n "${TARNWICK_SIGN_CERT:-}" ] && [ -n "${TARNWICK_SIGN_KEY:-}" ] \
      || die "TARNWICK_SIGN_CERT and TARNWICK_SIGN_KEY go together"
    readable "$TARNWICK_SIGN_CERT" TARNWICK_SIGN_CERT
    readable "$TARNWICK_SIGN_KEY" TARNWICK_SIGN_KEY
    credentials=(-certs "$TARNWICK_SIGN_CERT" -key "$TARNWICK_SIGN_KEY")
  fi
  password=()
  if [ -n "${TARNWICK_SIGN_PASSWORD_FILE:-}" ]; then
    readable "$TARNWICK_SIGN_PASSWORD_FILE" TARNWICK_SIGN_PASSWORD_FILE
    password=(-readpass "$TARNWICK_SIGN_PASSWORD_FILE")
  elif [ -n "${TARNWICK_SIGN_PASSWORD:-}" ]; then
    password=(-readpass /dev/stdin)
  fi
}

if [ "${1:-}" = --wanted ]; then
  [ -n "${TARNWICK_SIGN_PFX:-}${TARNWICK_SIGN_CERT:-}${TARNWICK_SIGN_KEY:-}" ] || exit 3
  read_environment
  exit 0
fi
[ $# -eq 2 ] || { echo "usage: $0 IN OUT | --wanted" >&2; exit 2; }
in=$1 out=$2
[ -n "${SOURCE_DATE_EPOCH:-}" ] || die "SOURCE_DATE_EPOCH is not set: the signing time comes from it"
read_environment

rm -f "$out"
# printf is bash's own: the password is on no command line.
if ! printf '%s' "${TARNWICK_SIGN_PASSWORD:-}" | osslsigncode sign "${credentials[@]}" "${password[@]}" \
    -h sha256 -time "$SOURCE_DATE_EPOCH" -n "Tarnwick idle" -i "https://tarnwick.example/idle/" \
    -in "$in" -out "$out" >/dev/null; then
  rm -f "$out"
  die "osslsigncode could not sign $in (its message is above)"
fi
