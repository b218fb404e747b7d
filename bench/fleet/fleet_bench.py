#!/usr/bin/env python3
# Backs up a fleet of simulated devices (50 by default) with ansible-playbook through the collection at several
# fork counts and with a plain shell loop of "kvxctl save", once with the devices answering at a serial line's
# pace (kvx-sim --byte-delay-us 87: 115,200 bit/s) and once at full speed, and prints per run the wall time,
# the devices per minute, the speed against the loop and the processor time the run took on this machine
# (the programs it started: ansible-playbook with its workers and modules, kvxctl; not the devices).
#
# Each Ansible run goes two ways: through the collection's action plugins (the work runs in Ansible's forked
# worker, which starts kvxctl itself) and through its modules (a copy of the collection without its action
# plugins, so Ansible builds each module, ships it and starts a Python for it: the path a task takes when the
# connection is not local). Ansible's own cost per device is the forks-1 run's wall time less the loop's (the
# same saves, one after the other), divided by the number of devices. Parallel runs can win back only the time
# the devices take: once the processor time of a run spread over the machine's cores exceeds the loop's wall
# time, more forks do not help.
#
#   bench/fleet/fleet_bench.py --kvxctl build-bench/cli/kvxctl --sim build-bench/sim/kvx-sim

import argparse
import os
import resource
import shutil
import subprocess
import sys
import tempfile
import time

SOURCE = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.join(SOURCE, 'tests', 'fleet'))

from fleet_device import Fleet  # noqa: E402
from fleet_playbook import Ansible, write_inventory  # noqa: E402

BACKUP_CONFIG = os.path.join(SOURCE, 'resources', 'saveinfo.dat')
COLLECTIONS = os.path.join(SOURCE, 'ansible')
ACTION_PLUGINS = os.path.join(COLLECTIONS, 'ansible_collections', 'kvx', 'kvx907', 'plugins', 'action')
PLAYBOOK = os.path.join(SOURCE, 'bench', 'fleet', 'backup.yml')
PATH_NAMES = dict(action='action plugins', module='modules')
LOOP = 'for a in "$@"; do "$KVXCTL" --lan "${a#*=}" --config "$CONFIG" save "$DIR/${a%%=*}.sav" || exit 1; done'


def shell_loop(kvxctl, addresses, folder):
    """The loop an administrator would write: one kvxctl save per device, one after the other."""
    env = dict(os.environ, KVXCTL=kvxctl, CONFIG=BACKUP_CONFIG, DIR=folder)
    pairs = ['%s=%s' % (host, address) for host, address in sorted(addresses.items())]
    start = time.monotonic()
    subprocess.run(['bash', '-c', LOOP, 'loop'] + pairs, env=env, check=True, stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL, timeout=3600)
    return time.monotonic() - start


def child_seconds():
    """Processor time (user and system) of the child processes waited for so far."""
    used = resource.getrusage(resource.RUSAGE_CHILDREN)
    return used.ru_utime + used.ru_stime


def count_archives(folder, count):
    found = len([n for n in os.listdir(folder) if n.endswith('.sav')])
    if found != count:
        raise RuntimeError('%d of %d archives in %s' % (found, count, folder))


def module_path_collections(work):
    """A copy of the collection without its action plugins: every task then runs the module file."""
    copy = os.path.join(work, 'module-path')
    if not os.path.isdir(copy):
        shutil.copytree(os.path.join(COLLECTIONS, 'ansible_collections'), os.path.join(copy, 'ansible_collections'),
                        ignore=shutil.ignore_patterns('action', '__pycache__', 'output'))
    return copy


def measure(options, delay, work):
    names = ['dev%02d' % n for n in range(1, options.devices + 1)]
    extra = ['--byte-delay-us', str(delay)] if delay else []
    rows = []
    with Fleet(options.sim, work, names, extra_args=extra) as fleet:
        addresses = dict((name, device.address) for name, device in fleet.devices.items())
        inventory = os.path.join(work, 'inventory.json')
        write_inventory(inventory, addresses, {}, dict(kvx_kvxctl=options.kvxctl, kvx_backup_config=BACKUP_CONFIG))

        folder = tempfile.mkdtemp(dir=work)
        before = child_seconds()
        loop = shell_loop(options.kvxctl, addresses, folder)
        count_archives(folder, len(names))
        rows.append(('shell loop', loop, child_seconds() - before))
        for path in options.paths:
            collections = COLLECTIONS if path == 'action' else module_path_collections(work)
            ansible = Ansible(work, collections, inventory)
            for forks in options.forks:
                folder = tempfile.mkdtemp(dir=work)
                before = child_seconds()
                run = ansible.play(PLAYBOOK, forks, extra_vars=dict(backup_dir=folder))
                if run.returncode != 0:
                    raise RuntimeError('ansible-playbook failed:\n' + run.output)
                count_archives(folder, len(names))
                rows.append(('%s forks %d' % (PATH_NAMES[path], forks), run.seconds, child_seconds() - before))
    return rows


def report(delay, devices, rows):
    pace = '--byte-delay-us %d' % delay if delay else 'full speed'
    print('\n%d devices, %s' % (devices, pace))
    print('| run | wall s | devices/min | x loop | CPU s per device |')
    print('|---|---:|---:|---:|---:|')
    loop = rows[0][1]
    for name, seconds, cpu in rows:
        print('| %s | %.1f | %.0f | %.2f | %.2f |' % (name, seconds, devices * 60 / seconds, loop / seconds,
                                                      cpu / devices))
    for name in PATH_NAMES.values():
        single = [s for n, s, _ in rows if n == name + ' forks 1']
        if single:
            print('Ansible overhead per device, %s (forks 1 less the loop): %.2f s'
                  % (name, (single[0] - loop) / devices))
    sys.stdout.flush()


def main():
    parser = argparse.ArgumentParser(description='Backs up simulated devices with ansible-playbook and with a kvxctl loop.')
    parser.add_argument('--kvxctl', required=True)
    parser.add_argument('--sim', required=True)
    parser.add_argument('--devices', type=int, default=50)
    parser.add_argument('--forks', default='1,5,10,20')
    parser.add_argument('--delays', default='87,0', help='kvx-sim --byte-delay-us values, 0 for full speed')
    parser.add_argument('--paths', default=None,
                        help='action, module or both (action,module, the default; module alone when the collection '
                             'has no action plugins)')
    options = parser.parse_args()
    if options.paths is None:
        options.paths = 'action,module' if os.path.isdir(ACTION_PLUGINS) else 'module'
    options.paths = options.paths.split(',')
    if any(p not in PATH_NAMES for p in options.paths):
        parser.error('--paths takes action and module')
    options.forks = [int(f) for f in options.forks.split(',')]
    # Ansible runs its modules from a folder of its own: the programs are passed on as absolute paths.
    options.kvxctl = os.path.abspath(options.kvxctl)
    options.sim = os.path.abspath(options.sim)
    if shutil.which('ansible-playbook') is None:
        print('ansible-playbook is not installed (scripts/deps.sh installs ansible-core); skipped')
        return 77
    work = tempfile.mkdtemp(prefix='kvx-fleet-bench-')
    try:
        for delay in (int(d) for d in options.delays.split(',')):
            os.makedirs(os.path.join(work, 'tmp'), exist_ok=True)
            report(delay, options.devices, measure(options, delay, work))
    finally:
        shutil.rmtree(work, ignore_errors=True)
    return 0


if __name__ == '__main__':
    sys.exit(main())
