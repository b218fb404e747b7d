#!/usr/bin/env bash
# package-test.sh [--when-asked] [BUILD_DIR]: builds the Debian package and installs it on a clean Debian
# system. With --when-asked (the CTest test package_clean_install) KVX_PACKAGE_TEST=0 skips it: the first run
# builds a Release tree of its own, which takes several minutes.
#
# BUILD_DIR (default build-package) gets a Release build configured for /usr and the package made by cpack.
# The clean system is a minimal Debian 12 root file system (mmdebstrap, variant "apt") holding only what the
# package declares: its Depends are given to mmdebstrap, nothing else. It is bootstrapped once per Depends
# list into a tarball in /var/cache/kvx907-package-test (or $KVX_CLEAN_SYSTEM_CACHE) and unpacked fresh into
# BUILD_DIR for every run. Inside it
# (chroot):
#   dpkg -i the package (it must install without forcing anything),
#   kvxctl --help and kvx-sim --help must run, every installed program must find all its shared libraries,
#   kvx-sim must start its serial console and kvxctl must talk to it over that console.
# Outside, the installed desktop entries must pass desktop-file-validate, and the icons, man pages, help set,
# bash completion, changelog and copyright file must be in place.
#
# Exit 0 passed, 1 failed, 77 skipped (with a message saying why): no dpkg, not root (mmdebstrap and chroot
# need it), no mmdebstrap, or no clean system could be made (Debian's package registry not reachable).
set -euo pipefail
started=$SECONDS
top="$(cd "$(dirname "$0")/.." && pwd)"
cd "$top"
skip() { echo "package test skipped: $*"; exit 77; }
fail() { echo "package test FAILED: $*" >&2; exit 1; }
if [ "${1:-}" = --when-asked ]; then
  shift
  [ "${KVX_PACKAGE_TEST:-1}" != 0 ] || skip "left out by KVX_PACKAGE_TEST=0"
fi
build="$(realpath -m "${1:-build-package}")"
# A package is in BUILD_DIR only when this run made it (the lintian test checks what it finds there).
rm -f "$build"/kvx907-tools_*.deb
command -v dpkg >/dev/null 2>&1 || skip "dpkg is not available"
[ "$(id -u)" -eq 0 ] || skip "making a clean system needs root"
scripts/deps.sh
command -v mmdebstrap >/dev/null 2>&1 || skip "mmdebstrap is not available"

# The project's own CMake set-up puts ccache before the compiler where it is installed, relative to the
# checkout, so a Release build made from another clone on this machine serves this one.
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKVX_TESTS=OFF -DKVX_BENCH=OFF -DKVX_FUZZ=OFF \
  -DKVX_SANITIZE=OFF -DCMAKE_INSTALL_PREFIX=/usr >/dev/null
cmake --build "$build" -j"$(nproc)"
(cd "$build" && cpack -G DEB >/dev/null)
deb="$(ls "$build"/kvx907-tools_*.deb)"
depends="$(dpkg-deb -f "$deb" Depends)"
echo "package: $deb"
echo "Depends: $depends"
for library in libqt6widgets6 libqt6gui6 libqt6core6 libudev1 libstdc++6 libc6; do
  [[ "$depends" == *"$library "* ]] || fail "Depends lacks $library"
done
built=$SECONDS

# The declared dependencies, each by its first alternative, without version constraints (dpkg -i checks
# those).
includes="$(tr ',' '\n' <<<"$depends" | sed -e 's/|.*//' -e 's/(.*)//' -e 's/ //g' | grep -v '^$' | paste -sd, -)"
# The clean system depends only on that list, so it is kept for the machine, not for one build tree: a fresh
# clone tested here after another reuses it (KVX_CLEAN_SYSTEM_CACHE names another folder).
cache_dir="${KVX_CLEAN_SYSTEM_CACHE:-/var/cache/kvx907-package-test}"
cache="$cache_dir/bookworm-apt-$(sha256sum <<<"$includes" | cut -c1-16).tar"
if [ ! -f "$cache" ]; then
  mkdir -p "$(dirname "$cache")"
  rm -f "$cache".part
  if ! mmdebstrap --quiet --variant=apt --format=tar --include="$includes" bookworm "$cache".part 2>"$cache".log; then
    # A dependency Debian does not have is the package's fault; a registry out of reach says nothing about it.
    if grep -qE "Unable to locate package|has no installation candidate|unmet dependencies" "$cache".log; then
      fail "the package's Depends cannot be installed: $(tail -5 "$cache".log)"
    fi
    skip "no clean Debian system could be made with mmdebstrap (is Debian's package registry reachable?):" \
      "$(tail -3 "$cache".log)"
  fi
  mv "$cache".part "$cache"
fi
bootstrapped=$SECONDS

root="$build/clean-system"
sim_pid_file="$root/tmp/sim.pid"
cleanup() {
  if [ -f "$sim_pid_file" ]; then kill "$(cat "$sim_pid_file")" 2>/dev/null || true; fi
  if mountpoint -q "$root/dev/pts"; then umount "$root/dev/pts" || true; fi
}
trap cleanup EXIT
cleanup
rm -rf "$root"
mkdir -p "$root"
tar -xf "$cache" -C "$root"

cp "$deb" "$root/tmp/package.deb"
chroot "$root" /bin/true 2>/dev/null || skip "chroot into the clean system is not permitted here"
chroot "$root" dpkg -i /tmp/package.deb || fail "dpkg -i"
chroot "$root" kvxctl --help >/dev/null || fail "kvxctl --help"
chroot "$root" kvx-sim --help >/dev/null || fail "kvx-sim --help"
for program in kvx-907 kvx907s kvxctl kvx-sim; do
  missing="$(chroot "$root" ldd "/usr/bin/$program" | grep 'not found' || true)"
  [ -z "$missing" ] || fail "$program lacks libraries: $missing"
done

# kvx-sim's console, reached by kvxctl inside the clean system (a pseudo-terminal needs /dev/pts there). A
# machine that lets root chroot but not mount (some containers) cannot show it; the other checks still run.
mkdir -p "$root/dev/pts"
if ! mount -t devpts -o newinstance,ptmxmode=0666 devpts "$root/dev/pts" 2>/dev/null; then
  echo "note: devpts cannot be mounted in the clean system here; kvxctl's talk to kvx-sim there is left out"
else
  reply="$(chroot "$root" sh -c '
    kvx-sim --no-telnet >/tmp/sim.out 2>&1 &
    echo $! >/tmp/sim.pid
    deadline=$(($(date +%s) + 10))
    until grep -q "^ready" /tmp/sim.out; do
      [ "$(date +%s)" -lt "$deadline" ] || { echo "kvx-sim did not start:"; cat /tmp/sim.out; exit 1; }
      sleep 0.1
    done
    port="$(sed -n "s/^serial //p" /tmp/sim.out)"
    kvxctl --retry 1 --settle 0 --serial "$port" send "show version"' 2>&1)" ||
    fail "kvxctl could not talk to kvx-sim: $reply"
  case "$reply" in *Version*) ;; *) fail "unexpected reply: $reply" ;; esac
fi
cleanup

desktop-file-validate "$root"/usr/share/applications/kvx-907.desktop "$root"/usr/share/applications/kvx907s.desktop ||
  fail "desktop entries"
for file in usr/share/icons/hicolor/16x16/apps/kvx-907.png usr/share/icons/hicolor/256x256/apps/kvx907s.png \
            usr/share/man/man1/kvxctl.1.gz usr/share/man/man1/kvx-sim.1.gz \
            usr/share/man/man1/kvx-907.1.gz usr/share/man/man1/kvx907s.1.gz \
            usr/share/doc/kvx907-tools/changelog.gz usr/share/doc/kvx907-tools/copyright \
            usr/share/bash-completion/completions/kvxctl usr/share/kvx-907/help/KVX-907.html \
            usr/share/kvx-907/savedat.ini usr/share/kvx-907/saveinfo.dat usr/lib/tmpfiles.d/kvx907-tools.conf; do
  [ -f "$root/$file" ] || fail "missing $file"
done
rm -rf "$root"
echo "package test passed: installed into a clean Debian 12 system; the programs start" \
  "(${SECONDS}s in all: build and package $((built - started))s, clean system $((bootstrapped - built))s," \
  "install and checks $((SECONDS - bootstrapped))s)"
