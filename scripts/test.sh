#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer and runs every test, among them the
# install tree check and the Debian package installed on a clean system (package_clean_install: as root, with
# Debian's registry in reach, else skipped with a message; KVX_PACKAGE_TEST=0 leaves it out).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKVX_SANITIZE=ON -DKVX_BENCH=ON >/dev/null
cmake --build build-test -j"$(nproc)"
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# The tests see no configuration of the user running them (~/.config/kvx-907).
export XDG_CONFIG_HOME="$PWD/build-test/no-user-config"
rm -rf "$XDG_CONFIG_HOME"
# Most tests spend their time waiting on the simulated device (time-outs, restarts, a line's pace), not
# computing: the whole suite needs a fraction of its wall time in processor time. So CTest runs three tests a
# core; the few that keep cores busy (the package's Release build, Ansible) count as two each.
# KVX_TEST_JOBS sets another number.
ctest --test-dir build-test --output-on-failure -j"${KVX_TEST_JOBS:-$((3 * $(nproc)))}" "$@"
