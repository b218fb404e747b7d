#!/usr/bin/env bash
# lock_folder_table_test.sh KVXCTL KVX_SIM LAYOUT: the shared device lock folder in every state it can be found in,
# with two users and root running kvxctl against one simulated device. It runs in a private mount namespace
# with its own /run/lock and /tmp (empty file systems), so the machine's folder is never touched; the users
# are uids without a name (setpriv). Each row asserts that at most one program changes the device at a time
# and that every refused program says why (the folder or lock file, what is wrong, the administrator's
# command), and that nothing was sent that changes the device.
# The programs and kvx-sim's item layout (LAYOUT, a saveinfo.dat) are copied to a folder of /dev/shm first:
# the build tree may itself lie under /tmp (a clone made with mktemp -d), which the private /tmp hides, or
# in a folder the other users cannot enter.
# Exit 0 passed, 1 failed, 77 skipped (not root, or no private mount namespace here).
set -uo pipefail
usage="usage: lock_folder_table_test.sh KVXCTL KVX_SIM LAYOUT"
kvxctl="$(realpath "${1:?$usage}")"
sim="$(realpath "${2:?$usage}")"
layout="$(realpath "${3:?$usage}")"

skip() { echo "lock folder table skipped: $*"; exit 77; }
if [ "${KVX_LOCK_TABLE_INSIDE:-}" != 1 ]; then
  [ "$(id -u)" -eq 0 ] || skip "it needs root, to stand for other users in a private mount namespace"
  command -v unshare >/dev/null && command -v setpriv >/dev/null || skip "unshare and setpriv are not installed"
  unshare -m --propagation private true 2>/dev/null || skip "a private mount namespace is not permitted here"
  KVX_LOCK_TABLE_INSIDE=1 exec unshare -m --propagation private "$0" "$@"
fi
[ -d /dev/shm ] || skip "there is no /dev/shm to hold the programs while /tmp is private"
stage="$(mktemp -d /dev/shm/kvx-lock-table.XXXXXX)" || skip "no folder can be made in /dev/shm"
trap 'rm -rf "$stage"' EXIT
chmod 0755 "$stage"
cp "$kvxctl" "$stage/kvxctl" && cp "$sim" "$stage/kvx-sim" && cp "$layout" "$stage/saveinfo.dat" ||
  { echo "FAILED: the programs could not be copied to $stage"; exit 1; }
kvxctl="$stage/kvxctl"
sim="$stage/kvx-sim"
layout="$stage/saveinfo.dat"
"$kvxctl" --help >/dev/null 2>&1 || skip "programs cannot run from /dev/shm here (noexec)"
mount -t tmpfs -o mode=1777 lock-table /run/lock 2>/dev/null || skip "no file system can be mounted on /run/lock"
mount -t tmpfs -o mode=1777 lock-table /tmp || skip "no file system can be mounted on /tmp"
export TMPDIR=/tmp

folder=/run/lock/kvx-907
alice=2001
bob=2002
mac=00:80:6d:0c:0f:07
failures=0
fail() { echo "FAILED [$row]: $*"; failures=$((failures + 1)); }

# Waits (at most 60 s) until the command succeeds.
wait_for() {
  local deadline=$((SECONDS + 60))
  until "$@"; do
    [ "$SECONDS" -lt "$deadline" ] || return 1
    sleep 0.05
  done
}

# A fresh device for the row, with kvx-sim's fault options; $address is its telnet address.
start_device() {
  rm -rf /tmp/device && mkdir -m 0755 /tmp/device
  "$sim" --no-serial --layout "$layout" --mac "$mac" --log /tmp/device/log "$@" >/tmp/device/out 2>&1 &
  sim_pid=$!
  wait_for grep -qs "^ready" /tmp/device/out || { fail "kvx-sim did not start: $(cat /tmp/device/out)"; return 1; }
  address="$(sed -n 's/^telnet //p' /tmp/device/out)"
  address_lock="$folder/KVX-907_LAN_${address/:/_}.lock"
  identity_lock="$folder/KVX-907_MAC_${mac//:/-}.lock"
}
stop_device() {
  kill "$sim_pid" 2>/dev/null
  wait "$sim_pid" 2>/dev/null
}
# Whether the device received "router name VALUE" (a change of its settings by the run that set VALUE).
changed_by() { grep -q "^router name $1\\\\r" /tmp/device/log; }

# start NAME UID VALUE [OPTION...]: kvxctl as user UID (0: root) sets the router name to VALUE, in the
# background; finish NAME waits for it and sets $rc and $err.
declare -A pids
start() {
  local name=$1 uid=$2 value=$3
  shift 3
  local home=/tmp/home-$name
  mkdir -p "$home" && chown "$uid:$uid" "$home"
  local run=(env HOME="$home" XDG_CONFIG_HOME="$home/config" "$kvxctl" --settle 0 --lan "$address" config set
             "$@" "router.router-name=$value")
  [ "$uid" -eq 0 ] || run=(setpriv --reuid="$uid" --regid="$uid" --clear-groups "${run[@]}")
  (cd "$home" && exec "${run[@]}" >"$home/out" 2>"$home/err") &
  pids[$name]=$!
}
finish() {
  wait "${pids[$1]}"
  rc=$?
  err="$(cat "/tmp/home-$1/err")"
}
# run NAME UID VALUE [OPTION...]: start and finish.
run() {
  start "$@"
  finish "$1"
}
expect_ok() { [ "$rc" -eq 0 ] || fail "$1 failed (exit $rc): $err"; }
# expect_refused NAME TEXT...: the run failed, and its stderr holds every TEXT.
expect_refused() {
  local name=$1
  shift
  [ "$rc" -eq 2 ] || fail "$name was not refused as a device that cannot be reached (exit $rc)"
  for text in "$@"; do
    [[ "$err" == *"$text"* ]] || fail "$name's refusal does not say \"$text\": $err"
  done
  changed_by "$name" && fail "$name changed the device though it was refused"
}
root_folder() { install -d -m 1777 -o root -g root "$folder"; }
mode_and_owner() { stat -c '%a %u' "$1"; }
reset_lock_mount() {
  umount /run/lock && mount -t tmpfs -o mode=1777 lock-table /run/lock
}

fix="sudo install -d -m 1777 -o root -g root $folder"

row="folder made by a user"
reset_lock_mount
start_device || exit 1
run alice $alice alice
expect_ok alice
[ "$(mode_and_owner "$folder")" = "1777 $alice" ] || fail "the folder alice made is $(mode_and_owner "$folder")"
for who in bob:$bob root:0; do
  run "${who%%:*}" "${who#*:}" "${who%%:*}"
  expect_refused "${who%%:*}" "the lock folder $folder belongs to user $alice" "$fix"
done
changed_by alice || fail "alice's change did not reach the device"
stop_device

row="folder made by root"
reset_lock_mount
start_device --late "router name alice=4000" || exit 1
run root 0 root
expect_ok root
[ "$(mode_and_owner "$folder")" = "1777 0" ] || fail "the folder root made is $(mode_and_owner "$folder")"
[ -z "$(ls -A "$folder")" ] || fail "lock files stay after their holder ended: $(ls -A "$folder")"
start alice $alice alice
wait_for changed_by alice || fail "alice's run did not reach the device"
for who in bob:$bob root:0; do
  run "${who%%:*}" "${who#*:}" "${who%%:*}2"
  expect_refused "${who%%:*}2" "in use by another program" "kvxctl, process ${pids[alice]}, user $alice"
done
finish alice
expect_ok alice
[ -z "$(ls -A "$folder")" ] || fail "lock files stay after their holder ended: $(ls -A "$folder")"
stop_device

row="folder missing, /run/lock not writable"
reset_lock_mount
chmod 0755 /run/lock
start_device || exit 1
run alice $alice alice
expect_refused alice "the lock folder $folder is missing and cannot be made (Permission denied)" "$fix"
[ -e "$folder" ] && fail "a folder was made"
stop_device

for mode in 1755 0777 1770; do
  row="folder of mode $mode"
  reset_lock_mount
  install -d -m "$mode" -o root -g root "$folder"
  start_device || exit 1
  for who in alice:$alice root:0; do
    run "${who%%:*}" "${who#*:}" "${who%%:*}"
    expect_refused "${who%%:*}" "the lock folder $folder has mode $mode, not 1777" "$fix"
  done
  [ "$(mode_and_owner "$folder")" = "${mode#0} 0" ] || fail "the folder was changed: $(mode_and_owner "$folder")"
  stop_device
done

row="folder is a symbolic link"
reset_lock_mount
install -d -m 1777 -o "$alice" -g "$alice" /tmp/alices-folder
ln -s /tmp/alices-folder "$folder"
start_device || exit 1
for who in bob:$bob root:0; do
  run "${who%%:*}" "${who#*:}" "${who%%:*}"
  expect_refused "${who%%:*}" "the lock folder $folder is not a folder" "sudo rm $folder && $fix"
done
[ -z "$(ls -A /tmp/alices-folder)" ] || fail "a lock file was made through the link"
stop_device

row="symbolic links planted at the lock names"
reset_lock_mount
root_folder
start_device || exit 1
printf 'precious\n' >/tmp/victim && chmod 0600 /tmp/victim
for lock in "$address_lock" "$identity_lock"; do setpriv --reuid=$alice --regid=$alice --clear-groups ln -s /tmp/victim "$lock"; done
setpriv --reuid=$alice --regid=$alice --clear-groups ln -s /tmp/nothing-here "$folder/KVX-907_MAC_dangling.lock"
for who in bob:$bob root:0; do
  run "${who%%:*}" "${who#*:}" "${who%%:*}"
  expect_refused "${who%%:*}" "a symbolic link stands at the lock file $address_lock" "sudo rm -r $address_lock"
done
[ "$(cat /tmp/victim)" = precious ] || fail "the file the link points at was written: $(cat /tmp/victim)"
[ -e /tmp/nothing-here ] && fail "a file was made where a link points"
stop_device

row="another user's 0644 lock file"
reset_lock_mount
root_folder
start_device || exit 1
printf 'left behind\n' >"$address_lock" && chmod 0644 "$address_lock"
run alice $alice alice
expect_refused alice "the lock file $address_lock cannot be opened to lock it (owner root, mode 0644" \
  "sudo rm -r $address_lock"
run root 0 root
expect_ok root
stop_device

row="a holder killed with SIGKILL"
reset_lock_mount
root_folder
start_device --late "router name alice=30000" || exit 1
start alice $alice alice
wait_for changed_by alice || fail "alice's run did not reach the device"
kill -KILL "${pids[alice]}"
finish alice
run bob $bob bob
expect_ok bob
stop_device

row="two users and root at once"
reset_lock_mount
root_folder
start_device --late "show version=3000" || exit 1
start alice $alice alice
start bob $bob bob
start root 0 root
succeeded=()
for name in alice bob root; do
  finish "$name"
  if [ "$rc" -eq 0 ]; then
    succeeded+=("$name")
  else
    expect_refused "$name" "in use by another program"
  fi
done
[ "${#succeeded[@]}" -eq 1 ] || fail "not exactly one of the three runs went ahead: ${succeeded[*]:-none}"
stop_device

row="the locks are held while the device restarts"
reset_lock_mount
root_folder
start_device --restart-ms 3000 || exit 1
start alice $alice alice --await-restart=60 router.lan0-mask=16
waiting() { grep -q "waiting up to" /tmp/home-alice/err; }
wait_for waiting || fail "alice's run did not wait for a restart: $(cat /tmp/home-alice/err)"
held() { [ "$(grep -c " FLOCK .* WRITE ${pids[alice]} " /proc/locks)" -eq 2 ]; }
run bob $bob bob
expect_refused bob "in use by another program"
# Every look until the device is back (and alice's run then ends) finds both of alice's locks; a look that
# finds them gone counts only when alice was still waiting after it.
still_waiting() { ! grep -q "the device is back" /tmp/home-alice/err && kill -0 "${pids[alice]}" 2>/dev/null; }
samples=0
while still_waiting; do
  if ! held && still_waiting; then
    fail "alice's locks were let go while she waited: $(cat /proc/locks)"
    break
  fi
  samples=$((samples + 1))
  sleep 0.05
done
[ "$samples" -gt 0 ] || fail "the wait was never seen"
finish alice
expect_ok alice
stop_device

if [ "$failures" -ne 0 ]; then
  echo "lock folder table: $failures failure(s)"
  exit 1
fi
echo "lock folder table passed"
