#!/usr/bin/env bash
# man_options_test.sh KVXCTL KVX_SIM MAN_DIR: every option that kvxctl's and kvx-sim's --help lists (kvxctl's
# subcommands' too) is described in the program's man page, so that the page does not fall behind the program.
# Exit 0 passed, 1 failed, 77 skipped (man is not installed).
set -uo pipefail
kvxctl="${1:?usage: man_options_test.sh KVXCTL KVX_SIM MAN_DIR}"
sim="${2:?usage: man_options_test.sh KVXCTL KVX_SIM MAN_DIR}"
man_dir="${3:?usage: man_options_test.sh KVXCTL KVX_SIM MAN_DIR}"
command -v man >/dev/null || { echo "man options test skipped: man is missing (man-db)"; exit 77; }

failures=0
# The long options a help text lists in its option column (not those its prose mentions).
options_of() { grep -oE '^ +(-[a-z], *)?--[a-z0-9-]+' | grep -oE -- '--[a-z0-9-]+' | grep -vx -- '--help'; }

# check PAGE HELP...: every option of the help texts is in the rendered page.
check() {
  local page="$1"
  shift
  local rendered option
  rendered="$(LC_ALL=C.UTF-8 MANWIDTH=200 man -l "$man_dir/$page.1" 2>/dev/null)"
  for option in $(printf '%s\n' "$@" | options_of | sort -u); do
    grep -qE -- "(^|[^a-z-])$option([^a-z-]|\$)" <<<"$rendered" || {
      echo "FAILED: man page $page does not describe $option"
      failures=$((failures + 1))
    }
  done
}

check kvx-sim "$("$sim" --help)"
helps=("$("$kvxctl" --help)")
for subcommand in send save restore diff ports "config show" "config set" "config apply" "config fields" \
  "config table"; do
  # shellcheck disable=SC2086 # the subcommand's words are separate arguments
  helps+=("$("$kvxctl" $subcommand --help)")
done
check kvxctl "${helps[@]}"

[ "$failures" -eq 0 ] || exit 1
echo "man options test passed: the man pages describe every option of kvxctl and kvx-sim"
