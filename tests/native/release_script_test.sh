#!/usr/bin/env bash
# release.sh builds a commit, never a working tree:
#   - a release stops before building while files differ from the last
#     commit, and names them;
#   - --check checks the last commit whatever the tree holds, and says so;
#   - both configure new build folders (no earlier cache) on a copy of the
#     commit, not the working build/windows* folders nor the working tree;
#   - when git cannot read the checkout the release stops with git's message.
# The build is a stand-in cmake that notes each call and fails, so no case
# builds; git, where a case says so, is a stand-in that fails.
#   release_script_test.sh SOURCE_ROOT
set -euo pipefail
root=$1
git -C "$root" rev-parse --git-dir >/dev/null 2>&1 || { echo "not a git checkout: skipped"; exit 77; }
work=$(mktemp -d /tmp/tarnwick-release-script.XXXXXX)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

# The last commit with the scripts under test as they are in the sources,
# and working build folders with a cache a release must not read.
src=$work/src
git clone -q --shared --no-checkout "$root" "$src"
git -C "$src" checkout -q --detach "$(git -C "$root" rev-parse HEAD)"
cp -r "$root/scripts/." "$src/scripts/"
git -C "$src" add scripts
git -C "$src" -c user.name=test -c user.email=test@example.invalid commit -q --allow-empty \
  -m "the scripts under test"
for size in windows windows32; do
  mkdir -p "$src/build/$size"
  echo "CMAKE_BUILD_TYPE:STRING=Debug" >"$src/build/$size/CMakeCache.txt"
done

# cmake notes its source and build folder, whether the build folder had a
# cache, and whether the source folder holds the tree's changes.
mkdir "$work/fake-cmake" "$work/fake-git"
cat >"$work/fake-cmake/cmake" <<FAKE
#!/usr/bin/env bash
while [ \$# -gt 0 ]; do
  case "\$1" in -S) s=\$2; shift ;; -B) b=\$2; shift ;; esac
  shift
done
cache=no; [ -e "\$b/CMakeCache.txt" ] && cache=yes
changed=no; grep -q '^# a change' "\$s/README.md" 2>/dev/null && changed=yes
[ -e "\$s/stray file.txt" ] && changed=yes
echo "source=\$s build=\$b cache=\$cache changed=\$changed" >>"$work/cmake-called"
exit 1
FAKE
printf '#!/bin/sh\necho "fatal: detected dubious ownership in repository at %s" >&2\nexit 128\n' \
  "$src" >"$work/fake-git/git"
chmod +x "$work/fake-cmake/cmake" "$work/fake-git/git"
run() {  # PATH_PREFIX ARGS...: release.sh's output; its status in $status
  local path=$1
  shift
  rm -f "$work/cmake-called"
  status=0
  output=$(PATH="$path:$PATH" bash "$src/scripts/release.sh" "$@" 2>&1) || status=$?
}
# The build folder of the first configure, and what it saw.
configured() { head -1 "$work/cmake-called" 2>/dev/null || true; }
builds_the_commit_afresh() {  # ARGS
  local call
  call=$(configured)
  [ -n "$call" ] || { fail "release.sh $1 did not go on to build: $output"; return; }
  [[ $call == *" cache=no "* ]] || fail "release.sh $1 configured a folder with a cache: $call"
  [[ $call != *"build=$src/build/windows"* ]] || fail "release.sh $1 built in a working build folder: $call"
  [[ $call != "source=$src "* ]] || fail "release.sh $1 built the working tree: $call"
  [[ $call == *" changed=no" ]] || fail "release.sh $1 built changes not committed: $call"
}

for args in "" --check; do
  run "$work/fake-cmake" $args
  builds_the_commit_afresh "${args:-(a release)} on a clean commit"
done

echo "# a change" >>"$src/README.md"
echo "stray" >"$src/stray file.txt"
run "$work/fake-cmake"
[ "$status" -ne 0 ] || fail "a release accepted a tree with changes"
[ ! -e "$work/cmake-called" ] || fail "a release built a tree with changes"
grep -q 'README\.md' <<<"$output" || fail "a release did not name README.md: $output"
grep -q 'stray file\.txt' <<<"$output" || fail "a release did not name the untracked file: $output"

run "$work/fake-cmake" --check
builds_the_commit_afresh "--check on a tree with changes"
grep -q 'checks the last commit' <<<"$output" || fail "--check did not say it checks the last commit: $output"

git -C "$src" checkout -q -- README.md
rm "$src/stray file.txt"
for args in "" --check; do
  SOURCE_DATE_EPOCH=1 run "$work/fake-git:$work/fake-cmake" $args
  [ "$status" -ne 0 ] || fail "release.sh $args went on when git failed: $output"
  [ ! -e "$work/cmake-called" ] || fail "release.sh $args built when git failed"
  grep -q 'fatal: detected dubious ownership' <<<"$output" \
    || fail "release.sh $args did not pass on git's message: $output"
done
[ $failures -eq 0 ] && echo "release.sh builds the last commit afresh, refuses changes, stops when git fails"
exit $((failures > 0))
