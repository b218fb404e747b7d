# -*- coding: utf-8 -*-
# The config task: kvxctl config set (settings, mode) or config apply (src), --dry-run in check mode; the
# values of secret fields hidden from every output. Run by the config module and by its action plugin alike.

from __future__ import absolute_import, division, print_function

__metaclass__ = type

import json

from ansible.module_utils.six import string_types
from ansible_collections.kvx.kvx907.plugins.module_utils.kvxctl import (
    CONNECTION_EXCLUSIVE, RESTART_ARGS, SETTINGS, Kvxctl, await_restart_args, connection_options, hide, keyed_diff)

MODULE_OPTIONS = dict(
    argument_spec=connection_options(
        settings=dict(type='dict'),
        src=dict(type='path'),
        mode=dict(type='str', choices=['ta', 'dialup', 'bband', 'access']),
        **RESTART_ARGS
    ),
    mutually_exclusive=CONNECTION_EXCLUSIVE + [('settings', 'src'), ('src', 'mode')],
    required_one_of=[('settings', 'src', 'mode')],
)


def flat(settings):
    """(AREA.FIELD, value) pairs in name order, from flat or per-area dicts."""
    pairs = []
    for key in sorted(settings):
        value = settings[key]
        if isinstance(value, dict):
            pairs += flat(dict(('%s.%s' % (key, field), v) for field, v in value.items()))
        else:
            pairs.append((key, value))
    return pairs


def assignments(module, pairs):
    """AREA.FIELD=VALUE lines for kvxctl config set --from -."""
    lines = []
    for key, value in pairs:
        if isinstance(value, bool) or not isinstance(value, string_types + (int,)):
            module.fail_json(msg='settings: the value of %s is not a text or number; quote it' % key)
        line = '%s=%s' % (key, value)
        if '\n' in line or '\r' in line:
            module.fail_json(msg='settings: %s or its value holds a line end; nothing was sent' % key.splitlines()[0])
        lines.append(line)
    return lines


def file_settings(path):
    """The settings of a config show --json file, or {} when it cannot be read (kvxctl then says why)."""
    try:
        with open(path, 'rb') as f:
            data = json.loads(f.read().decode('utf-8', 'replace'))
    except (IOError, OSError, ValueError):
        return {}
    return data if isinstance(data, dict) else {}


def run(module):
    p = module.params
    kvxctl = Kvxctl(module, SETTINGS)
    # The values of secret fields (and of names that may be meant as one) never reach an output of the task.
    fields = kvxctl.fields()
    pairs = flat(p['settings'] or {})
    given = pairs + (flat(file_settings(p['src'])) if p['src'] else [])
    hide(module, [value for key, value in given if fields.may_be_secret(key)])
    args = ['config', 'apply' if p['src'] else 'set']
    args += ['--dry-run'] if module.check_mode else await_restart_args(p)
    lines = None
    if p['src']:
        args.append(p['src'])
    else:
        # On standard input: a command line is readable by every local user.
        args += ['--from', '-']
        lines = (['mode=%s' % p['mode']] if p['mode'] else []) + assignments(module, pairs)

    result = kvxctl.run_or_fail(args, lines)
    changes = result.get('diff') or {}
    restart = bool(result.get('restart') or result.get('restarted'))
    values = dict(changed=bool(result.get('changed')), commands=result.get('commands', []),
                  changes=dict(before=changes.get('before', {}), after=changes.get('after', {})),
                  restart=restart, restarted=bool(result.get('restarted')),
                  committed=bool(result.get('committed')), verified=bool(result.get('verified')),
                  version=result.get('version', ''))
    if module.check_mode:
        values['would_send'] = result.get('would_send', [])
    diff = keyed_diff(changes.get('before'), changes.get('after'), restart)
    if module._diff and diff:
        values['diff'] = diff
    module.exit_json(**values)
