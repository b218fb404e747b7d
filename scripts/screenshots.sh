#!/usr/bin/env bash
# Renders each window of kvx-907 to a PNG file, against the simulated device, under Xvfb.
#
#   scripts/screenshots.sh [OUTDIR]     (default: build-screenshots/png/)
#
# Builds the renderers in build-screenshots/ and runs them on a virtual X display. kvx-907
# (tests/settings/app/screenshots.cpp): the port dialog, the waiting window, the main dialog (also with a
# pending change and with the debug pane), the nine menu dialogs and every window their buttons open (each page
# of a sheet in a file of its own: CDpRtSheet.png, CDpRtSheet-2.png, ...; a window class shown again under
# another caption, such as the DATA, USB and LAN port dialogs, as CDigPortDlg_2.png, ...), the maintenance
# dialogs and the close questions. kvx907s (tests/backup_app/screenshots.cpp): the port dialog and the main
# window, ready and after a save.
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
