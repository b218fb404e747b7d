# -*- coding: utf-8 -*-
# The one place of the collection that runs kvxctl: the connection options every module takes, the command
# line they become, and the JSON object kvxctl --json prints, read back and turned into a module result.
#
# kvxctl does the device's work (start-up, checks, commands, commit, logout) and prints one JSON object on
# stdout; its exit code is 0 on success, 1 when a device exchange failed, 2 for no connection or bad
# arguments. The modules only choose the subcommand and map the object to changed, diff and msg.
#
# `module` is whatever runs the task: AnsibleModule when the module runs (on a console server beside the
# serial lines), or the action plugins' ControllerModule in the controller's worker; both give params,
# check_mode, _diff, run_command, get_bin_path, fail_json/exit_json, no_log_values and sha256.
#
# Secrets: kvxctl masks every secret it prints; what a task itself holds (the login password, the values of
# secret fields in settings or a src file, the password a command sets) is registered in
# module.no_log_values, so that -vvv, ANSIBLE_LOG_PATH, callbacks and registered results show
# VALUE_SPECIFIED_IN_NO_LOG_PARAMETER or ******** in its place. Which fields are secret and which commands set
# a password, kvxctl says (config fields --json), so the collection keeps no list of its own. No secret is
# ever on kvxctl's command line, which every local user can read (/proc/PID/cmdline): the login password goes
# in its environment, settings and command texts on its standard input (config set --from -, send --from -).
# On a target the module's "Invoked with ..." line reaches the system log only once every secret is
# registered (module_utils/secret_safe_module.py): the work's kvxctl run logs it. A result is masked in its
# texts only (masked): Ansible's own masking would also turn a boolean into text when a secret is part of its
# spelling.
#
# Facts, not text: whether a change restarts the device is kvxctl's report's `restart`; the command texts
# (secrets masked in them) are only shown, never read.
#
# Failures: kvxctl's report says whether the device could not be reached or logged in to (`unreachable`), and
# the cause in plain words (`reason`); the task's message is the window's Japanese message, then the cause.

from __future__ import absolute_import, division, print_function

__metaclass__ = type

import json
import math
import os
import re
import shutil
import tempfile

from ansible.module_utils.common.parameters import remove_values
from ansible.module_utils.six import binary_type, text_type

# Options every module accepts, so that a play can set them once (module_defaults) for all its tasks; a module
# ignores the configuration file it does not use.
CONNECTION_ARGS = dict(
    lan=dict(type='str'),
    serial=dict(type='str'),
    config_file=dict(type='path'),
    backup_config=dict(type='path'),
    retry=dict(type='int'),
    kvxctl=dict(type='path'),
    session_log=dict(type='path'),
    password=dict(type='str', no_log=True),
)

CONNECTION_EXCLUSIVE = [('lan', 'serial')]

# Which configuration file a subcommand reads: the settings utility's savedat.ini for config, the backup
# utility's saveinfo.dat for save and restore (and send, which only needs the connection).
SETTINGS = 'config_file'
BACKUP = 'backup_config'

# What kvxctl prints for a secret; never a value to hide.
MASK = '********'

# Seconds a device gets to come back after "savedata restart" when a task asks to wait for it.
DEFAULT_RESTART_TIMEOUT = 180

# Options of the modules whose change may restart the device.
RESTART_ARGS = dict(
    await_restart=dict(type='bool', default=False),
    timeout=dict(type='float', default=DEFAULT_RESTART_TIMEOUT),
)

# Seconds kvxctl waits for each reply or item group when a task does not say.
DEFAULT_REPLY_TIMEOUT = 10

# The modules whose kvxctl run takes no reply time (config show, config table) take a timeout all the same,
# so that one timeout in module_defaults serves every module; they do not use it.
UNUSED_TIMEOUT_ARGS = dict(timeout=dict(type='float'))

# The most lines of kvxctl's stderr a failed result carries: the end of the run, where its cause is.
STDERR_LINES = 40


def connection_options(**module_args):
    """The options a module takes: the connection options plus the module's own."""
    options = dict(CONNECTION_ARGS)
    options.update(module_args)
    return options


def await_restart_args(params):
    """--await-restart=SECONDS when the task asks to wait for the device's restart, else nothing; kvxctl
    counts whole seconds, so a fraction is rounded up (the device never gets less time than asked)."""
    if not params.get('await_restart'):
        return []
    seconds = params.get('timeout')
    return ['--await-restart=%d' % int(math.ceil(DEFAULT_RESTART_TIMEOUT if seconds is None else seconds))]


def timeout_args(module):
    """--timeout MILLISECONDS for kvxctl from the task's timeout in seconds, or a failure for one that is not
    above zero."""
    seconds = module.params.get('timeout')
    if seconds is None:
        seconds = DEFAULT_REPLY_TIMEOUT
    if not seconds > 0:
        module.fail_json(msg='timeout: %s is not a number of seconds above zero' % seconds)
    return ['--timeout', str(max(1, int(round(seconds * 1000))))]


class Kvxctl(object):
    """Runs kvxctl --json for one module with the connection options of its task."""

    def __init__(self, module, config_kind):
        self.module = module
        self.config_kind = config_kind
        path = module.params.get('kvxctl')
        self.executable = path if path else module.get_bin_path('kvxctl', required=True)

    def command_line(self, args):
        p = self.module.params
        line = [self.executable, '--json']
        if p.get('lan'):
            line += ['--lan', p['lan']]
        if p.get('serial'):
            line += ['--serial', p['serial']]
        if p.get('retry') is not None:
            line += ['--retry', str(p['retry'])]
        if p.get(self.config_kind):
            line += ['--config', p[self.config_kind]]
        if p.get('session_log'):
            line += ['--session-log', p['session_log']]
        return line + list(args)

    def environment(self):
        """The login password reaches kvxctl in its environment, never on its command line."""
        password = self.module.params.get('password')
        return {'KVX_PASSWORD': password} if password else {}

    def fields(self):
        """kvxctl's fields and its notion of a secret, from config fields --json (no device)."""
        line = [self.executable, '--json', 'config', 'fields']
        rc, out, err = self.module.run_command(line, encoding='utf-8', errors='replace')
        try:
            result = json.loads(out)
        except ValueError:
            result = None
        if not isinstance(result, dict) or 'secrets' not in result:
            self.module.fail_json(msg='kvxctl did not list its secret fields (exit %d): %s' % (rc, err.strip()),
                                  cmd=line)
        return Fields(result)

    def run(self, args, lines=None):
        """The result object of one kvxctl run, `lines` (texts without line ends) on its standard input; fails
        the task when kvxctl printed none."""
        line = self.command_line(args)
        # The task's secrets are registered by now: the module's invocation may be logged.
        self.module.log_invocation()
        data = None if lines is None else ''.join('%s\n' % text for text in lines)
        rc, out, err = self.module.run_command(line, encoding='utf-8', errors='replace', data=data,
                                               binary_data=True, environ_update=self.environment())
        try:
            result = json.loads(out)
        except ValueError:
            result = None
        if not isinstance(result, dict):
            self.module.fail_json(msg='kvxctl printed no JSON result (exit %d): %s' % (rc, last_line(err or out)),
                                  rc=rc, stdout=out, cmd=line, **stderr_values(err))
        result['stderr'] = err
        result.setdefault('exit', rc)
        return result

    def run_or_fail(self, args, lines=None, **extra):
        """Runs kvxctl and fails the task (with kvxctl's message and cause) when the run failed."""
        result = self.run(args, lines)
        if result.get('failed'):
            fail(self.module, result, **extra)
        return result


# A field name that speaks of a password or key ("mail.mail-acount[0].password", "wireless.wep-key1").
SECRET_WORDS = re.compile(r'pass|key|secret', re.IGNORECASE)


class Fields(object):
    """What kvxctl config fields --json says: the secret fields (AREA.FIELD), the shapes of the commands that
    set a password, and the names of the areas' fields (its lines that end in the modes, "[ta,bband]")."""

    def __init__(self, report):
        self.secrets = set(report['secrets'])
        self.password_commands = report.get('password_commands', [])
        self.names = set(line.split()[0] for line in report.get('fields', [])
                         if line.split() and line.rstrip().endswith(']'))
        self.areas = set(name.split('.', 1)[0] for name in self.names)

    def may_be_secret(self, name):
        """Whether a value given for AREA.FIELD must be hidden: a secret field's; a name that is no field but
        speaks of a password or key (a typing error, which kvxctl refuses, is no reason to show the value);
        any name in an area that does not exist."""
        if name in self.secrets:
            return True
        if name == 'mode':
            return False
        if name.split('.', 1)[0] not in self.areas:
            return True
        return name not in self.names and bool(SECRET_WORDS.search(name))


def hide(module, values):
    """Registers secret values with Ansible: no output of the task shows them."""
    for value in values:
        text = '%s' % value
        if text and text != MASK:
            module.no_log_values.add(text)


def masked(data, secrets):
    """data (a task's result) with every secret in its texts written ******** (a text that is a secret as a
    whole, VALUE_SPECIFIED_IN_NO_LOG_PARAMETER), as Ansible masks a module's result; but its booleans, numbers
    and nulls stay as they are. Ansible replaces those by that text when a secret is part of their spelling
    ("e" of false and true, "1" of 10), and the text reads as true: an unchanged task would be changed, a
    change without a restart would restart, a failure would be unreachable."""
    if isinstance(data, dict):
        return dict((key, masked(value, secrets)) for key, value in data.items())
    if isinstance(data, (list, tuple)):
        return [masked(value, secrets) for value in data]
    if isinstance(data, (text_type, binary_type)):
        return remove_values(data, secrets)
    return data


def password_in_command(command, shapes):
    """The password a command sets (kvxctl's password_commands shapes), or '': found as the device reads the
    command, and as kvxctl finds it, its words in any case and separated by runs of blanks (spaces, TABs),
    blanks before the first; the text after the fixed words (and the one index, user or interface word of an
    indexed shape) and the blanks behind them, up to the end of the text without its line end."""
    text = command.rstrip('\r\n\0')
    for shape in shapes:
        pattern = r'[ \t]*' + ''.join(re.escape(word) + r'[ \t]+' for word in shape['words'].split())
        if shape['indexed']:
            pattern += r'[^ \t]+[ \t]+'
        match = re.match(pattern, text, re.IGNORECASE | re.ASCII)
        if match:
            return text[match.end():]
    return ''


def last_line(text, but=''):
    """The last line of text that says something other than `but` (kvxctl's "kvxctl: " prefix aside)."""
    lines = [line.strip() for line in text.splitlines()]
    lines = [line[len('kvxctl: '):] if line.startswith('kvxctl: ') else line for line in lines]
    lines = [line for line in lines if line and line != but]
    return lines[-1] if lines else ''


def failure_message(result):
    """The window's message, then ": " and the cause kvxctl gave; without a cause, the last other line
    kvxctl wrote on stderr, else its exit code, so that no message stands without its cause."""
    message = result.get('msg') or ''
    reason = result.get('reason') or ''
    if not reason or reason == 'see msg':
        reason = (last_line(result.get('stderr') or '', message)
                  or 'kvxctl exited with code %s' % result.get('exit'))
    # A commit sent and neither answered nor read back (committed: null) may have been stored.
    if 'committed' in result and result['committed'] is None and 'may hold the change' not in reason:
        reason += '; the commit was sent and not confirmed: the device may hold the change'
    return '%s: %s' % (message, reason) if message else reason


def collapsed_lines(text, limit=STDERR_LINES):
    """The last `limit` lines of text, a run of equal lines written once as "line (xN)"."""
    runs = []
    for line in text.splitlines():
        if runs and runs[-1][0] == line:
            runs[-1][1] += 1
        else:
            runs.append([line, 1])
    lines = [line if count == 1 else '%s (x%d)' % (line, count) for line, count in runs]
    return lines[-limit:] if limit else []


def stderr_values(text):
    """stderr and stderr_lines of a failed result: its end, repeats collapsed."""
    lines = collapsed_lines(text or '')
    return dict(stderr='\n'.join(lines), stderr_lines=lines)


def fail(module, result, **extra):
    """Ends the task with kvxctl's failure report. A device that could not be reached or logged in to ends it
    `unreachable`, without `failed` and `rc`, either of which makes Ansible count the host as failed: so the
    result is Ansible's unreachable one on every path, also for an async task, whose result Ansible polls from
    the module's output; any other failure fails the task."""
    values = dict(result)
    values.pop('msg', None)
    values.pop('failed', None)
    values.update(extra)
    values.update(stderr_values(result.get('stderr')))
    if result.get('unreachable'):
        values['unreachable'] = True
        module.exit_json(msg=failure_message(result), **values)
    values['rc'] = result.get('exit')
    values['unreachable'] = False
    module.fail_json(msg=failure_message(result), **values)


def numbers_in_order(key):
    """A sort key that orders the numbers in a key by value: entry 2 before 10, item 1.2 before 1.10."""
    return [int(part) if part.isdigit() else part for part in re.split(r'(\d+)', key)]


def keyed_text(values):
    """KEY: VALUE lines in key order, text as it reads (no JSON escapes); a missing value as null."""
    return ''.join('%s: %s\n' % (key, 'null' if values[key] is None else values[key])
                   for key in sorted(values, key=numbers_in_order))


def keyed_diff(before, after, restart=False):
    """Ansible's diff of two dicts as text, one KEY: VALUE line each, or None when neither side holds
    anything; the headers say when the change restarts the device."""
    if not before and not after:
        return None
    diff = dict(before=keyed_text(before or {}), after=keyed_text(after or {}),
                before_header='device now', after_header='after the change')
    if restart:
        diff['after_header'] = 'after the change and the restart it needs (savedata restart)'
    return diff


class TemporaryDirectory(object):
    """A directory that is gone when the block ends, for files a check-mode run must not leave behind."""

    def __enter__(self):
        self.path = tempfile.mkdtemp(prefix='kvx907-')
        return self.path

    def __exit__(self, *exc):
        shutil.rmtree(self.path, ignore_errors=True)
        return False


def file_sha256(module, path):
    """The SHA-256 of a file's bytes, or '' when there is no such file."""
    return module.sha256(path) if os.path.exists(path) else ''
