# -*- coding: utf-8 -*-
# The table task: one kvxctl config table NAME --ensure run (--dry-run in check mode) and its outcome as
# actions, entries and the touched entries. Run by the table module and by its action plugin alike.

from __future__ import absolute_import, division, print_function

__metaclass__ = type

import json

from ansible_collections.kvx.kvx907.plugins.module_utils.kvxctl import (
    CONNECTION_EXCLUSIVE, SETTINGS, UNUSED_TIMEOUT_ARGS, Kvxctl, connection_options, keyed_diff)
from ansible_collections.kvx.kvx907.plugins.module_utils.table_plan import (
    applied, entry_number, listed_entries, touched_entries)

MODULE_OPTIONS = dict(
    argument_spec=connection_options(
        name=dict(type='str', required=True, choices=['nat', 'ipfilter', 'macfilter', 'routing', 'host']),
        entries=dict(type='list', elements='dict', default=[]),
        state=dict(type='str', choices=['present', 'absent'], default='present'),
        purge=dict(type='bool', default=False),
        **UNUSED_TIMEOUT_ARGS
    ),
    mutually_exclusive=CONNECTION_EXCLUSIVE,
)


def wish(module):
    """The --ensure file's object for the task."""
    p = module.params
    numbers = []
    for entry in p['entries']:
        number = entry_number(entry)
        if number is None:
            module.fail_json(msg='entries: every entry needs a number: %s' % entry)
        numbers.append(number)
    if p['state'] == 'absent':
        return dict(entries=[], absent=numbers, purge=p['purge'])
    entries = [dict((k, v if k != 'number' else entry_number(entry)) for k, v in entry.items())
               for entry in p['entries']]
    return dict(entries=entries, purge=p['purge'])


def run(module):
    kvxctl = Kvxctl(module, SETTINGS)
    name = module.params['name']
    args = ['config', 'table', name, '--ensure', '-'] + (['--dry-run'] if module.check_mode else [])
    result = kvxctl.run_or_fail(args, [json.dumps(wish(module))])
    prefix = name + ' '
    if module.check_mode:
        actions = list(result.get('would_send', []))
    else:
        actions = [c for c in result.get('commands', []) if c.startswith(prefix)]
    before = result.get('before', result.get('entries', []))
    after = result.get('entries', [])
    after_entries = applied(listed_entries(before), actions, name) if module.check_mode else listed_entries(after)
    changes = touched_entries(listed_entries(before), after_entries)
    values = dict(changed=bool(actions), actions=actions, commands=result.get('commands', []), entries=after,
                  changes=changes, committed=result.get('committed', False))
    diff = keyed_diff(changes['before'], changes['after'])
    if module._diff and actions and diff:
        values['diff'] = diff
    module.exit_json(**values)
