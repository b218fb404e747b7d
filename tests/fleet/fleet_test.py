#!/usr/bin/env python3
# Six simulated KVX-907s on loopback telnet ports, one of which refuses "savedata", run by ansible-playbook
# (forks 6) through the collection kvx.kvx907: facts, a baseline, host table entries, backups and a restore,
# each checked in what the modules return and in what each device received; then the examples of
# ansible/examples: the nightly backup into a private git repository and the restore rehearsal; then hosts
# that cannot be reached or logged in to, a slow device's time-out, the two ways a task runs (in Ansible's
# worker, and through the module on a target) giving the same results, and secrets kept out of every output.
#
# The steps run in order (each test builds on the device state the one before left). Exit 77 when
# ansible-playbook is not installed.

import hashlib
import json
import os
import shutil
import socket
import subprocess
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from fleet_device import Fleet, writes  # noqa: E402
from fleet_playbook import Ansible, write_inventory  # noqa: E402
import fleet_program  # noqa: E402

HEALTHY = ['shop1', 'shop2', 'shop3', 'shop4', 'shop5']
FAULTY = 'shop6'
HOSTS = HEALTHY + [FAULTY]
UNREPORTING = 'shop5'
FORKS = 6
BUILT_IN_PASSWORD = 'k4r8v2q6z1x7c3n9b5m0j6h2g8f4d1tw'

OPTIONS = None


def sha256(path):
    with open(path, 'rb') as data:
        return hashlib.sha256(data.read()).hexdigest()


class FleetTest(unittest.TestCase):
    maxDiff = None

    @classmethod
    def setUpClass(cls):
        cls.work = OPTIONS.work
        shutil.rmtree(cls.work, ignore_errors=True)
        os.makedirs(os.path.join(cls.work, 'tmp'))
        # Each device is down for a moment after its restart, so that waiting for it is waiting indeed.
        # shop5's firmware does not report its IP filter: its facts hold null there, not a default.
        cls.fleet = Fleet(OPTIONS.sim, cls.work, HOSTS,
                          faults={FAULTY: ['--error', 'savedata'], UNREPORTING: ['--omit-key', 'ip_filter:']},
                          extra_args=['--restart-ms', '1500'])
        cls.addClassCleanup(cls.fleet.stop)
        resources = os.path.join(OPTIONS.source, 'resources')
        cls.config_file = os.path.join(resources, 'savedat.ini')
        cls.backup_config = os.path.join(resources, 'saveinfo.dat')
        inventory = os.path.join(cls.work, 'inventory.json')
        write_inventory(inventory, dict((n, d.address) for n, d in cls.fleet.devices.items()),
                        dict(healthy=HEALTHY, faulty=[FAULTY]),
                        dict(kvx_kvxctl=OPTIONS.kvxctl, kvx_config_file=cls.config_file,
                             kvx_backup_config=cls.backup_config, kvx_work=cls.work))
        # The examples take kvxctl from kvx_kvxctl; it is on the PATH too, as on a control node with the package.
        os.environ['PATH'] = os.path.dirname(OPTIONS.kvxctl) + os.pathsep + os.environ['PATH']
        cls.ansible = Ansible(cls.work, os.path.join(OPTIONS.source, 'ansible'), inventory)
        cls.playbook = os.path.join(OPTIONS.source, 'tests', 'fleet', 'playbooks', 'fleet.yml')

    def play(self, tags, **kwargs):
        """Runs the steps tagged `tags`; returns the run and what each device received during it."""
        mark = self.fleet.mark()
        run = self.ansible.play(self.playbook, FORKS, tags=tags, **kwargs)
        self.assertTrue(run.stats, 'no record of the run:\n' + run.output)
        return run, self.fleet.received_since(mark)

    def assertNothingWritten(self, received, hosts=HOSTS):
        self.assertEqual(dict((h, writes(received[h])) for h in hosts), dict((h, []) for h in hosts))

    def assertOnlyFaultyFailed(self, run, task):
        self.assertEqual(run.failed_hosts(), [FAULTY], run.output)
        failure = run.result(FAULTY, task)['result']
        self.assertNotEqual(failure.get('msg', ''), '', failure)
        self.assertNotIn('kvxctl printed no JSON', failure['msg'])
        # The window's message, then its cause; never a pointer elsewhere, never a flood of lines.
        self.assertRegex(failure['msg'], r'^[^\x00-\x7f].*: \S', failure)
        self.assertNotIn('see msg', failure['msg'])
        self.assertLessEqual(len(failure.get('stderr_lines', [])), 40, failure)

    def test_1_facts_of_every_device_without_a_change(self):
        run, received = self.play('facts')
        self.assertEqual(run.returncode, 0, run.output)
        self.assertEqual(run.changed_hosts(), [])
        self.assertNothingWritten(received)
        for host in HOSTS:
            facts = run.result(host, 'Read the settings, each device\'s exchange into its own session log')
            settings = facts['result']['ansible_facts']['kvx907']
            self.assertIn('router-name', settings['router'], host)
            # A key the device left out is null; every other device's value is its own.
            if host == UNREPORTING:
                self.assertIsNone(settings['router']['ip-filter'], host)
            else:
                self.assertEqual(settings['router']['ip-filter'], 'disable', host)
            with open(os.path.join(self.work, host + '.session'), 'rb') as log:
                session = log.read()
            self.assertIn(b'show', session, host)
            self.assertNotIn(BUILT_IN_PASSWORD.encode(), session, host)

    def test_2_baseline_rehearsed_applied_and_idempotent(self):
        task = 'Apply the baseline'
        rehearsal, received = self.play('baseline', check=True, diff=True)
        self.assertEqual(rehearsal.returncode, 0, rehearsal.output)
        self.assertEqual(rehearsal.changed_hosts(), HOSTS)
        self.assertNothingWritten(received)
        for host in HOSTS:
            # The baseline's fields are committed with "savedata": no restart, and the rehearsal says none.
            result = rehearsal.result(host, task)['result']
            self.assertFalse(result['restart'], result)
            diff = result['diff']
            self.assertIn('router.router-name: %s\n' % host, diff['after'])
            self.assertIn('router.router-name: ', diff['before'])
            self.assertNotIn('restart', diff['after_header'])
        self.assertIn('+router.router-name: shop1', rehearsal.output, 'diff mode shows the fields as text')

        applied, received = self.play('baseline', diff=True)
        self.assertOnlyFaultyFailed(applied, task)
        # The refused commit is a failure of a device that answered, with the refused command as its cause.
        self.assertEqual(applied.result(FAULTY, task)['status'], 'failed')
        self.assertIn('savedata', applied.result(FAULTY, task)['result']['msg'])
        self.assertEqual([h for h in applied.changed_hosts() if h != FAULTY], HEALTHY)
        for host in HEALTHY:
            result = applied.result(host, task)['result']
            self.assertEqual(result['changes']['after'].get('router.router-name'), host, result)
            self.assertFalse(result['restart'] or result['restarted'], result)
            self.assertIn('router name %s\\r' % host, received[host])
            self.assertTrue(any(line.startswith('savedata') for line in received[host]), received[host])

        again, received = self.play('baseline', limit='healthy')
        self.assertEqual(again.returncode, 0, again.output)
        self.assertEqual(again.changed_hosts(), [])
        self.assertNothingWritten(received, HEALTHY)

    def test_3_host_table_present_absent_and_purge(self):
        printer = dict(number=1, address='192.168.0.20', **{'host-name': 'printer'})
        nas = dict(number=2, address='192.168.0.21', **{'host-name': 'nas'})
        moved = dict(number=1, address='192.168.0.30', **{'host-name': 'printer'})
        camera = dict(number=3, address='192.168.0.40', **{'host-name': 'camera'})
        steps = [
            # what the task says, check mode, changed, commands of the table, entry numbers after (as the device
            # holds them)
            (dict(table_entries=[printer, nas]), False, True,
             ['host add 1 192.168.0.20 printer', 'host add 2 192.168.0.21 nas'], [1, 2]),
            (dict(table_entries=[printer, nas]), False, False, [], [1, 2]),
            (dict(table_entries=[dict(number=2)], table_state='absent'), True, True, ['host del 2'], [1, 2]),
            (dict(table_entries=[dict(number=2)], table_state='absent'), False, True, ['host del 2'], [1]),
            (dict(table_entries=[dict(number=2)], table_state='absent'), False, False, [], [1]),
            (dict(table_entries=[moved, camera], table_purge=True), False, True,
             ['host del 1', 'host add 1 192.168.0.30 printer', 'host add 3 192.168.0.40 camera'], [1, 3]),
            (dict(table_entries=[moved, camera], table_purge=True), False, False, [], [1, 3]),
        ]
        for index, (variables, check, changed, actions, numbers) in enumerate(steps):
            run, received = self.play('table', extra_vars=variables, check=check)
            self.assertEqual(run.returncode, 0, run.output)
            self.assertEqual(run.changed_hosts(), HEALTHY if changed else [], index)
            if check or not changed:
                self.assertNothingWritten(received)
            for host in HEALTHY:
                result = run.result(host, 'Keep the host table')['result']
                self.assertEqual(result['actions'], actions, index)
                held = [line.split()[0] for line in result['entries'] if line.split()[:1] != ['No.']]
                self.assertEqual(sorted(int(n) for n in held if n.isdigit()), numbers, (index, result['entries']))
                # One session per task, one commit for all its changes; with nothing to change, the session
                # holds the start-up, the revert and the read only.
                commands = received[host]
                self.assertEqual(commands.count('timeout disable\\r'), 1, (index, commands))
                self.assertEqual(commands.count('savedata\\r'), 1 if changed and not check else 0, (index, commands))
                self.assertEqual(result['committed'], changed and not check, (index, result))
                if not changed:
                    after_startup = commands[commands.index('timeout disable\\r') + 1:]
                    self.assertEqual(after_startup, ['savedata cancel\\r', 'show host\\r', 'timeout enable\\r',
                                                     'exit\\r'], (index, commands))
            self.assertEqual(received[FAULTY], [], 'the task is skipped for the faulty device')

    def test_4_backup_byte_exact_and_unchanged_the_second_time(self):
        backups = os.path.join(self.work, 'backups')
        os.makedirs(backups)
        rehearsal, received = self.play('backup', check=True, extra_vars=dict(backup_dir=backups))
        self.assertEqual(rehearsal.returncode, 0, rehearsal.output)
        self.assertEqual(rehearsal.changed_hosts(), HOSTS)
        self.assertEqual(os.listdir(backups), [], 'check mode writes no archive')

        first, received = self.play('backup', extra_vars=dict(backup_dir=backups))
        self.assertEqual(first.returncode, 0, first.output)
        self.assertEqual(first.changed_hosts(), HOSTS)
        self.assertNothingWritten(received)
        stamps = {}
        for host in HOSTS:
            archive = os.path.join(backups, host + '.sav')
            result = first.result(host, 'Back up the device')['result']
            self.assertEqual(result['sha256'], sha256(archive), host)
            self.assertEqual(result['sha256'], rehearsal.result(host, 'Back up the device')['result']['sha256'])
            reference = os.path.join(self.work, host + '-kvxctl.sav')
            direct = subprocess.run([OPTIONS.kvxctl, '--lan', self.fleet.devices[host].address, '--config',
                                     self.backup_config, 'save', reference], capture_output=True, timeout=120)
            self.assertEqual(direct.returncode, 0, direct.stderr)
            with open(archive, 'rb') as a, open(reference, 'rb') as b:
                self.assertEqual(a.read(), b.read(), host)
            stamps[host] = os.stat(archive).st_mtime_ns

        second, _ = self.play('backup', extra_vars=dict(backup_dir=backups))
        self.assertEqual(second.returncode, 0, second.output)
        self.assertEqual(second.changed_hosts(), [])
        self.assertEqual(dict((h, os.stat(os.path.join(backups, h + '.sav')).st_mtime_ns) for h in HOSTS), stamps)

    def test_5_restore_rehearsed_then_written_with_the_restart_awaited(self):
        backups = os.path.join(self.work, 'backups')
        task = 'Restore the archive and wait for the restart'
        tampered, _ = self.play('tamper')
        self.assertEqual(tampered.returncode, 0, tampered.output)
        self.assertEqual(tampered.changed_hosts(), HOSTS)

        rehearsal, received = self.play('restore', check=True, diff=True, extra_vars=dict(backup_dir=backups))
        self.assertEqual(rehearsal.returncode, 0, rehearsal.output)
        self.assertEqual(rehearsal.changed_hosts(), HOSTS)
        self.assertNothingWritten(received)
        for host in HOSTS:
            result = rehearsal.result(host, task)['result']
            self.assertEqual([(d['group'], d['item'], d['device']) for d in result['differences']],
                             [(1, 2, 'tampered-' + host)], host)
            self.assertTrue(result['restart'], result)
            self.assertIn('1.2: tampered-%s\n' % host, result['diff']['before'])
            self.assertIn('restart', result['diff']['after_header'])

        restored, received = self.play('restore', extra_vars=dict(backup_dir=backups))
        self.assertOnlyFaultyFailed(restored, task)
        for host in HEALTHY:
            result = restored.result(host, task)['result']
            self.assertTrue(result['changed'] and result['restarted'] and result['verified'], result)
            self.assertNotEqual(result['version'], '', result)
            self.assertIn('savedata restart\\r', received[host])
            self.assertTrue(any(line.startswith('putdata 1 2 ') for line in received[host]), received[host])

        again, received = self.play('restore', limit='healthy', extra_vars=dict(backup_dir=backups))
        self.assertEqual(again.returncode, 0, again.output)
        self.assertEqual(again.changed_hosts(), [])
        self.assertNothingWritten(received, HEALTHY)

    def test_6_nightly_backup_example_commits_changed_archives_into_a_private_repository(self):
        repo = os.path.join(self.work, 'history')
        example = os.path.join(OPTIONS.source, 'ansible', 'examples', 'nightly_backup.yml')

        def commits():
            log = subprocess.run(['git', '-C', repo, 'log', '--format=%s'], capture_output=True, text=True)
            return log.stdout.splitlines() if log.returncode == 0 else []

        # A umask that lets the group and others read: the repository must be private whatever it is.
        umask = os.umask(0o022)
        self.addCleanup(os.umask, umask)
        # The repository's play and the commit's run on the control node: a device counts as changed only
        # when its archive did.
        for changed in (['localhost'] + HOSTS, []):
            run = self.ansible.play(example, FORKS, extra_vars=dict(backup_repo=repo))
            self.assertEqual(run.returncode, 0, run.output)
            self.assertEqual(run.changed_hosts(), changed, run.output)
            self.assertEqual(commits(), ['Backup: ' + ', '.join(h + '.sav' for h in HOSTS)])
        self.assertEqual(sorted(f for f in os.listdir(repo) if f.endswith('.sav')), [h + '.sav' for h in HOSTS])

        tampered, _ = self.play('tamper', limit='shop2')
        self.assertEqual(tampered.returncode, 0, tampered.output)
        run = self.ansible.play(example, FORKS, extra_vars=dict(backup_repo=repo))
        self.assertEqual(run.returncode, 0, run.output)
        self.assertEqual(run.changed_hosts(), ['localhost', 'shop2'], run.output)
        self.assertEqual(commits()[0], 'Backup: shop2.sav')

        self.assertEqual(readable_by_others(repo), [])

    def test_7_restore_rehearsal_example_writes_only_when_confirmed(self):
        repo = os.path.join(self.work, 'history')
        example = os.path.join(OPTIONS.source, 'ansible', 'examples', 'restore_rehearsal.yml')
        # shop2's archive holds its tampered item (the nightly backup took it); shop3 now differs from its own.
        tampered, _ = self.play('tamper', limit='shop3')
        self.assertEqual(tampered.returncode, 0, tampered.output)

        def rehearse(**extra):
            mark = self.fleet.mark()
            run = self.ansible.play(example, FORKS, limit='healthy', extra_vars=dict(backup_repo=repo, **extra))
            return run, self.fleet.received_since(mark)

        for unconfirmed in ({}, dict(confirm='no')):
            refused, received = rehearse(**unconfirmed)
            self.assertNotEqual(refused.returncode, 0, refused.output)
            self.assertEqual(refused.failed_hosts(), ['shop3'], refused.output)
            self.assertIn('confirm=yes', refused.result('shop3', 'Nothing is restored without -e confirm=yes')
                          ['result']['msg'])
            self.assertNothingWritten(received, HEALTHY)

        restored, received = rehearse(confirm='yes')
        self.assertEqual(restored.returncode, 0, restored.output)
        self.assertEqual(restored.failed_hosts(), [])
        self.assertEqual([h for h in HEALTHY if writes(received[h])], ['shop3'])
        self.assertIn('savedata restart\\r', received['shop3'])
        self.assertIn('shop3 is back with firmware', restored.result('shop3', 'Version after the restart')
                      ['result']['msg'])
        self.assertEqual([h for h in HEALTHY if restored.result(h, 'Version after the restart')], ['shop3'])

        # Nothing differs any more: nothing is asked and nothing written, confirmed or not.
        for extra in ({}, dict(confirm='yes')):
            again, received = rehearse(**extra)
            self.assertEqual(again.returncode, 0, again.output)
            self.assertEqual(again.changed_hosts(), [])
            self.assertNothingWritten(received, HEALTHY)


    def test_8_unreachable_hosts_causes_time_in_seconds_and_both_paths(self):
        # Hosts of their own: each pair runs one task in Ansible's worker (`-worker`, a local connection) and
        # through the module on a target (`-module`); devices fresh from the factory, so both of a pair hold
        # the same.
        work = os.path.join(self.work, 'reach')
        os.makedirs(work)
        pairs = ['twin', 'guarded']
        names = ['%s-%s' % (p, way) for p in pairs for way in ('worker', 'module')] + ['slow']
        fleet = Fleet(OPTIONS.sim, work, names, faults=dict(
            [('guarded-worker', ['--password', 'Guard-pw-77']), ('guarded-module', ['--password', 'Guard-pw-77']),
             ('slow', ['--slow', 'getdata=300'])]))
        self.addCleanup(fleet.stop)
        addresses = dict((n, d.address) for n, d in fleet.devices.items())
        nowhere = '127.0.0.1:%d' % unused_port()
        addresses.update({'nowhere-worker': nowhere, 'nowhere-module': nowhere})
        remote = dict(ansible_connection='kvx_remote_local')
        host_variables = dict((h, dict(remote)) for h in addresses if h.endswith('-module'))
        for host in ('guarded-worker', 'guarded-module'):
            host_variables.setdefault(host, {})['kvx_password'] = 'Wrong-pw-1'
        inventory = os.path.join(work, 'inventory.json')
        write_inventory(inventory, addresses, {}, dict(kvx_kvxctl=OPTIONS.kvxctl, kvx_config_file=self.config_file,
                                                       kvx_backup_config=self.backup_config, kvx_work=work),
                        host_variables)
        ansible = Ansible(work, os.path.join(OPTIONS.source, 'ansible'), inventory)
        playbook = os.path.join(OPTIONS.source, 'tests', 'fleet', 'playbooks', 'reach.yml')

        run = ansible.play(playbook, FORKS, tags='reach', limit='!slow')
        self.assertEqual(sorted(h for h, s in run.stats.items() if s.get('unreachable')),
                         ['guarded-module', 'guarded-worker', 'nowhere-module', 'nowhere-worker'], run.output)
        self.assertEqual(sorted(h for h, s in run.stats.items() if s.get('failures')), [], run.output)
        causes = {'nowhere': 'connection refused', 'guarded': 'password'}
        for pair, cause in causes.items():
            for way in ('worker', 'module'):
                host = '%s-%s' % (pair, way)
                result = run.result(host, 'Read the router area')
                self.assertEqual(result['status'], 'unreachable', result)
                self.assertRegex(result['result']['msg'], r'^[^\x00-\x7f].*: .*' + cause, result)
        # A new mode takes a restart: the rehearsal says so in its result and its diff, and shows text as text.
        rehearsal = run.result('twin-worker', 'Rehearse a new mode and router name')['result']
        self.assertTrue(rehearsal['restart'] and not rehearsal['restarted'], rehearsal)
        self.assertIn('savedata restart', rehearsal['would_send'])
        self.assertIn('router.router-name: 京都店\n', rehearsal['diff']['after'])
        self.assertIn('+router.router-name: 京都店', run.output)
        self.assertIn('+++ after: after the change and the restart it needs', run.output)
        # Both paths give the same results, but for the device's address.
        for pair in pairs + ['nowhere']:
            hosts = ['%s-worker' % pair, '%s-module' % pair]
            for task in ('Read the router area', 'Rehearse a new mode and router name'):
                worker, module = (comparable(run.result(h, task), addresses[h]) for h in hosts)
                self.assertEqual(worker, module, (pair, task))

        # A secret's change, on both paths at -vvv: "(secret changed)" in the diff (its only change, so never an
        # empty diff), and neither it nor the login password in any output.
        secret = 'Twin-Bband-pw-5'
        log_path = os.path.join(work, 'ansible-secret.log')
        run = ansible.play(playbook, FORKS, tags='secret', limit='twin-*', verbosity=3, log_path=log_path,
                           extra_vars=dict(secret_value=secret, kvx_password=BUILT_IN_PASSWORD))
        self.assertEqual(run.returncode, 0, run.output)
        for host in ('twin-worker', 'twin-module'):
            result = run.result(host, 'Rehearse a new broadband password')['result']
            self.assertTrue(result['changed'] and result['restart'], result)
            self.assertEqual(result['diff']['after'], 'broadband.bband.password: (secret changed)\n', result)
        with open(log_path, errors='replace') as log, open(ansible.record, errors='replace') as record:
            outputs = dict(stdout=run.output, log=log.read(), callback=record.read())
        self.assertIn('"module_args"', outputs['stdout'], 'the run was at -vvv')
        for where, text in outputs.items():
            for value in (secret, BUILT_IN_PASSWORD):
                self.assertNotIn(value, text, where)

        # An async task polls the module's own output: a device nobody listens for is unreachable there too,
        # not failed.
        run = ansible.play(playbook, FORKS, tags='async', limit='nowhere-*')
        self.assertEqual(sorted(h for h, s in run.stats.items() if s.get('unreachable')),
                         ['nowhere-module', 'nowhere-worker'], run.output)
        self.assertEqual(sorted(h for h, s in run.stats.items() if s.get('failures')), [], run.output)
        for host in ('nowhere-worker', 'nowhere-module'):
            result = run.result(host, 'Read the router area in the background')
            self.assertEqual(result['status'], 'unreachable', result)
            self.assertIn('connection refused', result['result']['msg'])

        # timeout is seconds: 10 lets the slow groups arrive (10 ms would not); 0.05 s is too short, and that
        # failure of a device that answered is a failure, with the group that did not arrive as its cause.
        for seconds, status in ((10, 'ok'), (0.05, 'failed')):
            run = ansible.play(playbook, 1, tags='timeout', limit='slow', extra_vars=dict(backup_timeout=seconds))
            result = run.result('slow', 'Back up within the time given')
            self.assertEqual(result['status'], status, run.output)
            if status == 'failed':
                self.assertRegex(result['result']['msg'], r'^[^\x00-\x7f].*: .*getdata', result)
                self.assertLessEqual(len(result['result']['stderr_lines']), 40, result)
            else:
                self.assertEqual(result['result']['sha256'], sha256(os.path.join(work, 'slow.sav')))

    def test_9_no_secret_in_any_output_at_full_verbosity(self):
        secrets = dict(secret_settings='Fleet-Settings-pw', secret_file_value='Fleet-File-pw',
                       secret_command='Fleet-Command-pw')
        secret_file = os.path.join(self.work, 'secret.json')
        with open(secret_file, 'w') as out:
            json.dump(dict(broadband={'bband.password': secrets['secret_file_value']},
                           mail={'mail-account[1].password': '********'}), out)
        log_path = os.path.join(self.work, 'ansible-secrets.log')
        run, received = self.play('secrets', diff=True, verbosity=3, log_path=log_path,
                                  extra_vars=dict(kvx_password=BUILT_IN_PASSWORD, secret_file=secret_file,
                                                  secret_settings=secrets['secret_settings'],
                                                  secret_command=secrets['secret_command']))
        # The tasks did their work: every healthy device received the passwords.
        for host in HEALTHY:
            for value in secrets.values():
                self.assertTrue(any(value in line for line in received[host]), (host, value, received[host]))
            diff = run.result(host, 'Set a password through settings')['result']['diff']
            self.assertEqual(diff['after'], 'broadband.bband.password: (secret changed)\n', diff)
        with open(log_path, errors='replace') as log:
            outputs = dict(stdout=run.output, log=log.read())
        with open(self.ansible.record, errors='replace') as record:
            outputs['callback'] = record.read()
        # At -vvv the callback shows every task's arguments (as the module took them) with its result.
        self.assertIn('"module_args"', outputs['stdout'], 'the run was at -vvv')
        self.assertIn('password: ********', outputs['stdout'])
        for where, text in outputs.items():
            for value in list(secrets.values()) + [BUILT_IN_PASSWORD]:
                self.assertNotIn(value, text, where)


    def test_10_short_and_common_secrets_on_both_paths(self):
        # Secrets that are letters or words of every text: none stands in its place (a password command's
        # value, a field's value) in any output, on both paths, at default verbosity and at -vvv; check mode's
        # restart is right though "start" is masked inside the commit's text; the settings read back and
        # applied again change nothing. (A registered value is masked wherever it stands in a text, so the
        # results' texts lose their "e"s; their booleans stay booleans.)
        work = os.path.join(self.work, 'short')
        os.makedirs(work)
        names = ['short-worker', 'short-module']
        fleet = Fleet(OPTIONS.sim, work, names)
        self.addCleanup(fleet.stop)
        addresses = dict((n, d.address) for n, d in fleet.devices.items())
        inventory = os.path.join(work, 'inventory.json')
        write_inventory(inventory, addresses, {}, dict(kvx_kvxctl=OPTIONS.kvxctl, kvx_config_file=self.config_file,
                                                       kvx_backup_config=self.backup_config, kvx_work=work),
                        {'short-module': dict(ansible_connection='kvx_remote_local')})
        ansible = Ansible(work, os.path.join(OPTIONS.source, 'ansible'), inventory)
        playbook = os.path.join(OPTIONS.source, 'tests', 'fleet', 'playbooks', 'reach.yml')
        # Each pass sets every field anew (so that every set is sent), the broadband password among them, which
        # restarts the device.
        passes = [
            (0, {'broadband.bband.password': 'start', 'mail.mail-account[0].password': 'e',
                 'mail.mail-account[1].password': '1', 'mail.mail-account[2].password': 'admin',
                 'mail.mail-account[3].password': 'enable'}, 'admin'),
            (3, {'broadband.bband.password': 'enable', 'mail.mail-account[0].password': '1',
                 'mail.mail-account[1].password': 'e', 'mail.mail-account[2].password': 'start',
                 'mail.mail-account[3].password': 'e'}, 'start'),
        ]
        for verbosity, secrets, command_secret in passes:
            log_path = os.path.join(work, 'ansible-%d.log' % verbosity)
            mark = fleet.mark()
            run = ansible.play(playbook, 2, tags='short', verbosity=verbosity, log_path=log_path,
                               extra_vars=dict(short_secrets=secrets, short_command_secret=command_secret))
            self.assertEqual(run.returncode, 0, run.output)
            received = fleet.received_since(mark)
            with open(log_path, errors='replace') as log, open(ansible.record, errors='replace') as record:
                outputs = dict(stdout=run.output, log=log.read(), callback=record.read())
            sent = ['bband password %s' % secrets['broadband.bband.password']]
            sent += ['mail password %d %s' % (n + 1, secrets['mail.mail-account[%d].password' % n]) for n in range(4)]
            sent += ['mail password 4 %s' % command_secret]
            for host in names:
                rehearsal = run.result(host, 'Rehearse short secrets')['result']
                self.assertIs(rehearsal['changed'], True, rehearsal)
                self.assertIs(rehearsal['restart'], True, rehearsal)
                self.assertIs(rehearsal['restarted'], False, rehearsal)
                done = run.result(host, 'Set short secrets')['result']
                self.assertEqual([done[k] for k in ('changed', 'restart', 'restarted', 'verified')], [True] * 4, done)
                # The device got every secret; the results hold none of them in its place.
                for command in sent:
                    self.assertIn(command + '\\r', received[host], (verbosity, host))
                applied = run.result(host, 'Apply them unchanged')['result']
                self.assertEqual([applied[k] for k in ('changed', 'restart')], [False, False], applied)
            for where, text in outputs.items():
                for key, value in list(secrets.items()) + [('', command_secret)]:
                    for shown in ('password %s\\r' % value, 'password %s"' % value, 'password %s\'' % value,
                                  '"%s": "%s"' % (key, value), "'%s': '%s'" % (key, value), '%s=%s' % (key, value)):
                        self.assertNotIn(shown, text, (where, verbosity))
                for command in sent:
                    self.assertNotIn(command, text, (where, verbosity))
            if verbosity:
                self.assertIn('"module_args"', outputs['stdout'], 'the run was at -vvv')


def unused_port():
    """A loopback port on which nothing listens (the system's choice, released at once)."""
    with socket.socket() as probe:
        probe.bind(('127.0.0.1', 0))
        return probe.getsockname()[1]


def comparable(record, address):
    """A recorded result with the host's device address written ADDRESS and without the task's arguments;
    None for a task that did not run (a host that is unreachable runs no further task)."""
    if record is None:
        return None
    result = dict(record['result'])
    result.pop('invocation', None)
    return dict(status=record['status'], result=json.loads(json.dumps(result).replace(address, 'ADDRESS')))


def readable_by_others(repo):
    """The folders of `repo`, the objects git keeps and the archives that grant the group or others any
    access, with their modes."""
    found = []
    for folder, _, files in os.walk(repo):
        paths = [folder]
        if os.path.relpath(folder, repo).split(os.sep)[:2] == ['.git', 'objects'] or folder == repo:
            paths += [os.path.join(folder, f) for f in files if folder != repo or f.endswith('.sav')]
        found += ['%s %o' % (os.path.relpath(p, repo), os.stat(p).st_mode & 0o777) for p in paths
                  if os.stat(p).st_mode & 0o077]
    return found


def main():
    global OPTIONS
    OPTIONS, rest = fleet_program.options('kvxctl', 'sim', 'source', 'work')
    return fleet_program.run(rest, ['ansible-playbook'], 'ansible-core', failfast=True)


if __name__ == '__main__':
    sys.exit(main())
