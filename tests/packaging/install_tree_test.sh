#!/usr/bin/env bash
# install_tree_test.sh BUILD_DIR: installs BUILD_DIR into a temporary prefix and checks what a desktop needs
# of the install tree: the four programs in bin/ (and that they start), the desktop entries (valid, naming an
# installed program and icon), the hicolor icons (each size folder holding a PNG of that size), the help set and
# sample configuration, the man pages (compressed, rendered without a warning), the changelog and copyright
# file, kvxctl's bash completion (loaded by bash-completion, completing subcommands, options and field
# names), and the lock folder's tmpfiles.d rule. Then the tree is moved elsewhere as a whole and its programs
# still find their data: kvxctl, run against the moved kvx-sim from an empty working directory, makes the
# user's configuration from the moved tree's samples and saves an archive of the sample's layout.
# Exit 0 passed, 1 failed, 77 skipped (a tool the checks need is not installed; scripts/deps.sh installs them).
set -uo pipefail
build="${1:?usage: install_tree_test.sh BUILD_DIR}"

skip() { echo "install tree test skipped: $*"; exit 77; }
command -v desktop-file-validate >/dev/null || skip "desktop-file-validate is missing (desktop-file-utils)"
command -v man >/dev/null || skip "man is missing (man-db)"
completion_lib=/usr/share/bash-completion/bash_completion
[ -f "$completion_lib" ] || skip "$completion_lib is missing (bash-completion)"

failures=0
fail() { echo "FAILED: $*"; failures=$((failures + 1)); }

top="$(mktemp -d)"
prefix="$top/installed"
trap 'rm -rf "$top"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null || { echo "FAILED: cmake --install"; exit 1; }
share="$prefix/share"

# Programs: installed, executable, and they start.
for program in kvx-907 kvx907s kvxctl kvx-sim; do
  [ -x "$prefix/bin/$program" ] || fail "bin/$program is not installed"
done
for program in kvxctl kvx-sim; do
  "$prefix/bin/$program" --help >/dev/null 2>&1 || fail "$program --help"
done

# Desktop entries: valid, starting an installed program, with an icon of the installed theme.
png_size() {  # width x height from a PNG's header
  local header
  header="$(od -An -tx1 -j16 -N8 "$1" | tr -d ' \n')"
  echo "$((16#${header:0:8}))x$((16#${header:8:8}))"
}
for entry in kvx-907 kvx907s; do
  file="$share/applications/$entry.desktop"
  [ -f "$file" ] || { fail "applications/$entry.desktop is not installed"; continue; }
  if ! report="$(desktop-file-validate "$file" 2>&1)"; then
    fail "$entry.desktop does not validate: $report"
  elif [ -n "$report" ]; then
    fail "$entry.desktop draws remarks: $report"
  fi
  exec_program="$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$file")"
  [ -x "$prefix/bin/$exec_program" ] || fail "$entry.desktop starts '$exec_program', which is not installed"
  icon="$(sed -n 's/^Icon=//p' "$file")"
  for size in 16 24 32 48 64 128 256; do
    png="$share/icons/hicolor/${size}x${size}/apps/$icon.png"
    if [ ! -f "$png" ]; then
      fail "icon '$icon' of $entry.desktop is missing in ${size}x${size}"
    elif [ "$(png_size "$png")" != "${size}x${size}" ]; then
      fail "icon ${size}x${size}/apps/$icon.png is $(png_size "$png")"
    fi
  done
done

# The rule that makes the shared device lock folder at every boot: world-writable and sticky, root's.
rule="$prefix/lib/tmpfiles.d/kvx907-tools.conf"
if [ ! -f "$rule" ]; then
  fail "lib/tmpfiles.d/kvx907-tools.conf is not installed"
elif ! grep -Eq '^d[[:space:]]+/run/lock/kvx-907[[:space:]]+1777[[:space:]]+root[[:space:]]+root([[:space:]]|$)' "$rule"; then
  fail "lib/tmpfiles.d/kvx907-tools.conf does not make /run/lock/kvx-907 1777 root root: $(grep -v '^#' "$rule")"
fi

# Help set and the sample configuration the programs copy on first start.
for file in kvx-907/help/KVX-907.html kvx-907/savedat.ini kvx-907/saveinfo.dat; do
  [ -s "$share/$file" ] || fail "share/$file is not installed"
done

# Man pages: one per program, gzip-compressed (as Debian ships them, without name or time stamp), found by man
# in the tree and rendered without a warning.
for page in kvx-907 kvx907s kvxctl kvx-sim; do
  file="$share/man/man1/$page.1.gz"
  [ ! -e "$share/man/man1/$page.1" ] || fail "man1/$page.1 is installed uncompressed"
  [ -f "$file" ] || { fail "man1/$page.1.gz is not installed"; continue; }
  gzip -t "$file" 2>/dev/null || { fail "man1/$page.1.gz is not gzip data"; continue; }
  [ "$(od -An -tx1 -j3 -N5 "$file" | tr -d ' ')" = 0000000000 ] ||
    fail "man1/$page.1.gz keeps a file name or time stamp (gzip -n leaves both out)"
  warnings="$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$file" 2>&1 >/dev/null)"
  [ -z "$warnings" ] || fail "man page $page: $warnings"
  rendered="$(LC_ALL=C.UTF-8 MANWIDTH=80 man -l "$file" 2>/dev/null)"
  for heading in NAME SYNOPSIS DESCRIPTION "SEE ALSO"; do
    grep -q "^$heading" <<<"$rendered" || fail "man page $page renders no $heading"
  done
done

# The package's documents: the changelog compressed, the copyright file in Debian's machine-readable form.
doc="$share/doc/kvx907-tools"
if [ ! -f "$doc/changelog.gz" ]; then
  fail "doc/kvx907-tools/changelog.gz is not installed"
else
  zcat "$doc/changelog.gz" | head -1 | grep -q '^kvx907-tools ([0-9.]*) ' || fail "changelog.gz starts no entry"
fi
if [ ! -f "$doc/copyright" ]; then
  fail "doc/kvx907-tools/copyright is not installed"
else
  for field in Format Upstream-Name Upstream-Contact Files Copyright License; do
    grep -q "^$field: ." "$doc/copyright" || fail "copyright has no $field"
  done
fi

# Bash completion, as bash-completion loads it, completing against the installed kvxctl.
completion="$share/bash-completion/completions/kvxctl"
if [ ! -f "$completion" ]; then
  fail "bash-completion/completions/kvxctl is not installed"
else
  results="$(PATH="$prefix/bin:$PATH" bash --norc --noprofile -c '
    source "$1" && source "$2" || exit 1
    complete -p kvxctl
    comp() {
      COMP_WORDS=("$@"); COMP_CWORD=$((${#COMP_WORDS[@]} - 1)); COMP_LINE="$*"; COMP_POINT=${#COMP_LINE}
      COMPREPLY=(); _kvxctl 2>/dev/null; echo "$* => ${COMPREPLY[*]}"
    }
    comp kvxctl ""
    comp kvxctl --serial COM1 s
    comp kvxctl --serial CO
    comp kvxctl send --
    comp kvxctl config ""
    comp kvxctl --lan 192.168.0.1 config show rou
    comp kvxctl config set router.na
    comp kvxctl config set host.
    comp kvxctl config set --
    comp kvxctl config fields ho
    comp kvxctl config table --
    comp kvxctl config table h' bash "$completion_lib" "$completion" 2>&1)"
  expected="complete -F _kvxctl kvxctl
kvxctl  => send save restore diff ports config
kvxctl --serial COM1 s => send save
kvxctl --serial CO => COM1 COM2 COM3 COM4 COM5 COM6 COM7 COM8 COM9
kvxctl send -- => --help --expect --timeout --show-secrets --raw --from
kvxctl config  => show set apply fields table
kvxctl --lan 192.168.0.1 config show rou => router
kvxctl config set router.na => router.nat=
kvxctl config set host. => 
kvxctl config set -- => --help --dry-run --keep-pending --await-restart --await-restart= --no-verify --from
kvxctl config fields ho => host
kvxctl config table -- => --help --dry-run --commit --keep-pending --ensure
kvxctl config table h => host"
  [ "$results" == "$expected" ] || fail "bash completion:
--- got
$results
--- expected
$expected"
fi

# The tree moved as a whole: the programs find their data beside their own folder, not at the prefix the
# build was configured with nor at the one the tree was installed to.
moved="$top/moved/elsewhere"
mkdir -p "$top/moved" "$top/work" && mv "$prefix" "$moved"
coproc sim { exec "$moved/bin/kvx-sim" --no-serial --telnet-port 0 2>&1; }
# Bash unsets sim_PID as soon as it reaps the coprocess, which may happen between the kill and the wait below.
sim_pid=$sim_PID
telnet=""
while read -r key value <&"${sim[0]}"; do
  case "$key" in
    telnet) telnet="$value" ;;
    ready) break ;;
  esac
done
if [ -z "$telnet" ]; then
  fail "the moved kvx-sim did not start"
else
  in_moved_tree() { (cd "$top/work" && HOME="$top/home" XDG_CONFIG_HOME="$top/config" "$moved/bin/kvxctl" "$@"); }
  in_moved_tree --lan "$telnet" save "$top/work/first.sav" >/dev/null 2>"$top/save.err" ||
    fail "kvxctl save in the moved tree: $(cat "$top/save.err")"
  in_moved_tree --lan "$telnet" config show router >/dev/null 2>"$top/show.err" ||
    fail "kvxctl config show in the moved tree: $(cat "$top/show.err")"
  for file in saveinfo.dat savedat.ini; do
    cmp -s "$top/config/kvx-907/$file" "$moved/share/kvx-907/$file" ||
      fail "kvxctl in the moved tree did not make the user's $file from the moved tree's sample"
  done
  # The sample's layout: 155 items in 8 groups, one line each after the title.
  [ -f "$top/work/first.sav" ] && [ "$(wc -l <"$top/work/first.sav")" -eq 156 ] ||
    fail "the archive saved in the moved tree does not hold the sample layout's items"
fi
kill "$sim_pid" 2>/dev/null
wait "$sim_pid" 2>/dev/null

if [ "$failures" -ne 0 ]; then
  echo "install tree test: $failures failure(s)"
  exit 1
fi
echo "install tree test passed: $prefix held the programs, desktop entries, icons, help, samples, man pages," \
  "changelog, copyright and completion, and its programs found their data when moved elsewhere"
