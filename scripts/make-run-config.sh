#!/usr/bin/env bash
# Writes the programs' configuration files into DIR so that they reach the simulated device:
# COM1 is its serial console (section COMPORTS) and the remembered LAN address is its telnet port.
# Existing files are kept; only the port entries are brought up to date.
set -euo pipefail
dir="$1" serial="$2" telnet="$3"
top="$(cd "$(dirname "$0")/.." && pwd)"
# The help pages the settings utility opens from its working directory.
cp -f "$top"/resources/help/*.html "$dir"/ 2>/dev/null || true
for file in saveinfo.dat savedat.ini; do
  if [ ! -f "$dir/$file" ] && [ -f "$top/resources/$file" ]; then cp "$top/resources/$file" "$dir/$file"; fi
  [ -f "$dir/$file" ] || continue
  # Drop the old port entries, then append the current ones (CR LF, as the sample files are written).
  python3 - "$dir/$file" "$serial" "$telnet" <<'PY'
import sys
path, serial, telnet = sys.argv[1:4]
data = open(path, 'rb').read().decode('cp932', errors='surrogateescape')
out, section = [], None
for line in data.replace('\r\n', '\n').split('\n'):
    s = line.strip()
    if s.startswith('[') and s.endswith(']'):
        section = s[1:-1].upper()
    if section in ('COMPORTS', 'IPADDR'):
        continue
    out.append(line)
while out and out[-1] == '':
    out.pop()
out += ['[COMPORTS]', 'COM1=' + serial, '[IPADDR]', 'FIELD=' + telnet]
open(path, 'wb').write(('\r\n'.join(out) + '\r\n').encode('cp932', errors='surrogateescape'))
PY
done
