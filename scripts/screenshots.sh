#!/usr/bin/env bash
# Renders each window of kvx-907 to a PNG file, against the simulated device, under Xvfb.
#
#   scripts/screenshots.sh [OUTDIR]     (default: build-screenshots/png/)
#
# Builds the renderer (tests/settings/app/screenshots.cpp) in build-screenshots/ and runs it on a virtual X
# display: the port dialog, the waiting window, the main dialog (also with a pending change and with the debug
# pane), the nine menu dialogs, the dial-up router sheet, the maintenance dialogs and the close questions; and
# kvx907s's port dialog and main window (tests/backup_app/screenshots.cpp).
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
out="$(realpath -m "${1:-$top/build-screenshots/png}")"
cd "$top"
scripts/deps.sh
command -v xvfb-run >/dev/null || { echo "xvfb-run is missing (apt-get install xvfb)" >&2; exit 1; }
cmake -S . -B build-screenshots -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build-screenshots --target settings_shell_screenshots backup_app_screenshots kvx-sim
mkdir -p "$out"
QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x1024x24" \
  build-screenshots/tests/settings/app/settings_shell_screenshots "$out"
QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x1024x24" \
  build-screenshots/tests/backup_app/backup_app_screenshots "$out"
echo "screenshots in $out" >&2
