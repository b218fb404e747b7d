# The collection's unit tests, run with "python3 -m pytest" in this folder: the folder that holds
# ansible_collections/ goes on the import path, so the plugins import as Ansible imports them.
#
# kvxctl is played by a stand-in program (the `kvxctl` fixture): it prints the report a test gives it and
# records each command line and its KVX_PASSWORD, so that what a task makes of a report, and the command line
# it starts, can be checked without a device. The fleet test runs the same code against real kvxctl and
# simulated devices.

import json
import os
import stat
import sys
import textwrap

import pytest

COLLECTIONS = os.path.abspath(os.path.join(os.path.dirname(__file__), '..', '..', '..', '..', '..'))
if COLLECTIONS not in sys.path:
    sys.path.insert(0, COLLECTIONS)

# What "kvxctl config fields --json" says of fields and secrets, as far as the tests need it.
FIELDS = dict(changed=False, failed=False, msg='', reason='', exit=0, commands=[],
              fields=['mode  ta|dialup|bband|access', 'router.router-name  text, at most 32 bytes  [ta,dialup,bband]',
                      'router.nat  enable|disable  [bband]', 'broadband.bband.password  text  [bband]',
                      'mail.mail-account[1].password  text  [ta,dialup,bband]', 'host.address  an address'],
              secrets=['broadband.bband.password', 'mail.mail-account[1].password'],
              password_commands=[dict(words='bband password ', indexed=False),
                                 dict(words='mail password ', indexed=True)])

STAND_IN = textwrap.dedent('''\
    #!%s
    import json, os, sys
    folder = os.path.dirname(os.path.abspath(__file__))
    # Standard input is read only where kvxctl reads it: "--from -" and "--ensure -".
    stdin = sys.stdin.read() if '-' in sys.argv else None
    with open('/proc/self/cmdline', 'rb') as line:
        cmdline = line.read().decode('utf-8', 'replace')
    with open(os.path.join(folder, 'calls.jsonl'), 'a') as calls:
        calls.write(json.dumps(dict(argv=sys.argv[1:], password=os.environ.get('KVX_PASSWORD'), stdin=stdin,
                                    cmdline=cmdline)) + '\\n')
    name = 'fields.json' if sys.argv[-2:] == ['config', 'fields'] else 'report.json'
    with open(os.path.join(folder, name)) as report:
        text = report.read()
    stderr = os.path.join(folder, 'stderr.txt')
    if os.path.exists(stderr) and name == 'report.json':
        with open(stderr) as err:
            sys.stderr.write(err.read())
    sys.stdout.write(text)
    sys.exit(json.loads(text).get('exit', 0) if text.strip().startswith('{') else 1)
    ''')


class StandIn(object):
    """A kvxctl stand-in in its own folder: report() sets what it prints, calls() what it was started with."""

    def __init__(self, folder):
        self.folder = str(folder)
        self.path = os.path.join(self.folder, 'kvxctl')
        with open(self.path, 'w') as program:
            program.write(STAND_IN % sys.executable)
        os.chmod(self.path, stat.S_IRWXU)
        self.write('fields.json', json.dumps(FIELDS))
        self.report()

    def write(self, name, text):
        with open(os.path.join(self.folder, name), 'w') as out:
            out.write(text)

    def report(self, stderr='', raw=None, **values):
        """The report of the next runs: kvxctl's success report updated with values (or raw text)."""
        report = dict(changed=False, failed=False, msg='', reason='', exit=0, commands=[], unreachable=False)
        report.update(values)
        self.write('report.json', raw if raw is not None else json.dumps(report, ensure_ascii=False))
        self.write('stderr.txt', stderr)

    def calls(self, every=False):
        """Each run's arguments (without the stand-in's path), KVX_PASSWORD, standard input (None when kvxctl
        would not read it) and /proc/self/cmdline; config fields runs left out unless every."""
        path = os.path.join(self.folder, 'calls.jsonl')
        if not os.path.exists(path):
            return []
        with open(path) as calls:
            runs = [json.loads(line) for line in calls]
        return [r for r in runs if every or r['argv'][-2:] != ['config', 'fields']]


@pytest.fixture
def kvxctl(tmp_path):
    folder = tmp_path / 'kvxctl-stand-in'
    folder.mkdir()
    return StandIn(folder)
