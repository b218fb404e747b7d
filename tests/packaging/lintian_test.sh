#!/usr/bin/env bash
# lintian_test.sh PACKAGE_DIR: runs lintian, Debian's package checker, on the package scripts/package-test.sh
# built in PACKAGE_DIR, and fails on every error and warning it reports except the one a packager clears by
# naming it (KVX_PACKAGE_MAINTAINER, packaging/CMakeLists.txt): the maintainer's address, at localhost until
# named, in the control file and in the changelog's signature. (The licence, not yet named either, draws no
# report: the copyright file names it "not-yet-named".)
# Exit 0 passed, 1 failed, 77 skipped (lintian missing, the package test left out, or no package built).
set -uo pipefail
folder="${1:?usage: lintian_test.sh PACKAGE_DIR}"

skip() { echo "lintian test skipped: $*"; exit 77; }
command -v lintian >/dev/null || skip "lintian is not installed (scripts/deps.sh installs it)"
[ "${KVX_PACKAGE_TEST:-1}" != 0 ] || skip "the package test is left out by KVX_PACKAGE_TEST=0"
shopt -s nullglob
packages=("$folder"/kvx907-tools_*.deb)
((${#packages[@]})) || skip "package_clean_install built no package in $folder (it says why)"

# The tags that wait for the packager's name, each with the variable that names it.
declare -A awaiting=(
  [bogus-mail-host]="KVX_PACKAGE_MAINTAINER"
  [bogus-mail-host-in-debian-changelog]="KVX_PACKAGE_MAINTAINER"
)

report="$(lintian --fail-on none --tag-display-limit 0 "${packages[@]}" 2>&1)"
status=$?
echo "$report"
[ "$status" -eq 0 ] || { echo "FAILED: lintian ended with status $status"; exit 1; }

failures=0
while read -r level _ tag rest; do
  case "$level" in E: | W:) ;; *) continue ;; esac
  if [ -n "${awaiting[$tag]:-}" ]; then
    echo "awaiting ${awaiting[$tag]}: $tag $rest"
  else
    echo "FAILED: $level $tag $rest"
    failures=$((failures + 1))
  fi
done <<<"$report"

if [ "$failures" -ne 0 ]; then
  echo "lintian test: $failures error(s) or warning(s)"
  exit 1
fi
echo "lintian test passed: ${packages[*]} draws no error or warning but those awaiting the maintainer's name"
