#!/usr/bin/env bash
# release.sh makes a release from a commit only: in a clone with a changed
# and an untracked file a release stops before building and names both
# files, while --check goes on to check the last commit and says so; in a
# clean clone both go on to the build. The build
# is a stand-in cmake that only notes it was called, so no case builds.
#   release_refusal_test.sh SOURCE_ROOT
set -euo pipefail
root=$1
git -C "$root" rev-parse --git-dir >/dev/null 2>&1 || { echo "not a git checkout: skipped"; exit 77; }
work=$(mktemp -d /tmp/tarnwick-release-refusal.XXXXXX)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

# The last commit with the scripts under test as they are in the sources.
src=$work/src
git clone -q --shared --no-checkout "$root" "$src"
git -C "$src" checkout -q --detach "$(git -C "$root" rev-parse HEAD)"
cp "$root/scripts/release.sh" "$root/scripts/ensure-deps.sh" "$src/scripts/"
git -C "$src" -c user.name=test -c user.email=test@example.invalid commit -q -a --allow-empty \
  -m "the scripts under test"

mkdir "$work/fake"
printf '#!/bin/sh\necho "$*" >>"%s/cmake-called"\nexit 1\n' "$work" >"$work/fake/cmake"
chmod +x "$work/fake/cmake"
run() {  # ARGS...: release.sh's output; its status in $status
  rm -f "$work/cmake-called"
  status=0
  output=$(PATH="$work/fake:$PATH" bash "$src/scripts/release.sh" "$@" 2>&1) || status=$?
}

for args in "" --check; do
  run $args
  [ -e "$work/cmake-called" ] || fail "release.sh $args on a clean commit did not go on to build: $output"
done

echo "# a change" >>"$src/README.md"
echo "stray" >"$src/stray file.txt"
run
[ "$status" -ne 0 ] || fail "a release accepted a tree with changes"
[ ! -e "$work/cmake-called" ] || fail "a release built a tree with changes"
grep -q 'README\.md' <<<"$output" || fail "a release did not name README.md: $output"
grep -q 'stray file\.txt' <<<"$output" || fail "a release did not name the untracked file: $output"
run --check
[ -e "$work/cmake-called" ] || fail "release.sh --check did not go on to build: $output"
grep -q 'checks the last commit' <<<"$output" || fail "--check did not say it checks the last commit: $output"
[ $failures -eq 0 ] && echo "a release refuses a tree with changes and names them; --check checks the commit"
exit $((failures > 0))
