#!/usr/bin/env bash
# Builds the programs and runs them against the simulated device.
#
#   scripts/run.sh              kvx-907 (or kvx907s) in a window when a display is available, else the
#                               headless path with kvxctl
#   scripts/run.sh kvx907s      the backup/restore utility
#   scripts/run.sh kvx-907      the settings utility
#   scripts/run.sh kvxctl ARGS  kvxctl with ARGS, connected to the simulated device
#   scripts/run.sh sim [ARGS]   only the simulated device, in the foreground (telnet on port 2323, kvx-sim
#                               options ARGS), after writing run/'s configuration for it
#
# The simulated device keeps its settings in run/device-state.txt; the programs run in run/, where their
# configuration files (saveinfo.dat, savedat.ini) point at the simulated device.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
cd "$top"
scripts/deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKVX_TESTS=OFF >/dev/null
cmake --build build -j"$(nproc)"

run="$top/run"
mkdir -p "$run"
what="${1:-}"
[ $# -gt 0 ] && shift

# Start the simulated device (the simulator alone keeps its telnet port at 2323, for programs started by hand)
# and read where it listens.
sim_args=(--state "$run/device-state.txt")
if [ "$what" = sim ]; then
  sim_args+=(--telnet-port 2323 "$@")
else
  sim_args+=(--log "$run/device-commands.log")
fi
fifo="$(mktemp -u)"
mkfifo "$fifo"
build/sim/kvx-sim "${sim_args[@]}" >"$fifo" &
sim_pid=$!
trap 'kill "$sim_pid" 2>/dev/null || true; rm -f "$fifo"' EXIT
exec 3<"$fifo"
serial="" telnet=""
while read -r key value <&3; do
  case "$key" in
    serial) serial="$value" ;;
    telnet) telnet="$value" ;;
    ready) break ;;
  esac
done
[ -n "$telnet" ] || { wait "$sim_pid" || exit $?; exit 1; }
echo "simulated KVX-907: serial console $serial, telnet $telnet" >&2

# Configuration files for the programs, pointing at the simulated device: COM1 is its serial console.
# run/'s files are written whichever way the simulator was started, so the programs started by hand in run/
# (README) reach it too.
scripts/make-run-config.sh "$run" "$serial" "$telnet"

if [ "$what" = sim ]; then
  echo "configuration in $run (saveinfo.dat, savedat.ini); Ctrl+C ends the simulated device" >&2
  cat <&3 &   # the simulator's later messages
  wait "$sim_pid"
  exit $?
fi
cat <&3 >/dev/null &  # keep reading the simulator's output so it never blocks
cd "$run"

has_display() { [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; }

case "$what" in
  kvxctl)
    "$top/build/cli/kvxctl" --settle 0 "$@"
    ;;
  kvx907s | kvx-907)
    if ! has_display; then
      echo "no display (DISPLAY is not set): cannot open the $what window" >&2
      exit 1
    fi
    if [ "$what" = kvx907s ]; then prog="$top/build/backup/app/kvx907s"; else prog="$top/build/settings/app/kvx-907"; fi
    "$prog"
    ;;
  "")
    if has_display; then
      if [ -x "$top/build/settings/app/kvx-907" ]; then "$top/build/settings/app/kvx-907"; fi
      if [ -x "$top/build/backup/app/kvx907s" ]; then "$top/build/backup/app/kvx907s"; fi
    else
      echo "no display (DISPLAY is not set): running the headless path with kvxctl" >&2
      set -x
      "$top/build/cli/kvxctl" --settle 0 send "show version" "show router"
      "$top/build/cli/kvxctl" --lan "$telnet" send "show action_mode"
      if "$top/build/cli/kvxctl" --help | grep -q '^  save'; then
        "$top/build/cli/kvxctl" --settle 0 save "$run/kvxdata.sav"
        "$top/build/cli/kvxctl" diff "$run/kvxdata.sav" "$run/kvxdata.sav"
      fi
      "$top/build/cli/kvxctl" --settle 0 config show router
      "$top/build/cli/kvxctl" --settle 0 config set --dry-run router.nat=disable
      set +x
    fi
    ;;
  *)
    echo "unknown program: $what (kvx-907, kvx907s, kvxctl, sim)" >&2
    exit 2
    ;;
esac
