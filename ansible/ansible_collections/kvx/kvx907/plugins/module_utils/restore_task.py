# -*- coding: utf-8 -*-
# The restore task: kvxctl restore --if-changed (every item with force), --preview in check mode; a restore
# that writes restarts the device, and the result and diff say so in check mode too. Run by the restore module
# and by its action plugin alike.

from __future__ import absolute_import, division, print_function

__metaclass__ = type

from ansible_collections.kvx.kvx907.plugins.module_utils.kvxctl import (
    BACKUP, CONNECTION_EXCLUSIVE, RESTART_ARGS, Kvxctl, await_restart_args, connection_options, keyed_diff)

MODULE_OPTIONS = dict(
    argument_spec=connection_options(
        src=dict(type='path', required=True),
        force=dict(type='bool', default=False),
        **RESTART_ARGS
    ),
    mutually_exclusive=CONNECTION_EXCLUSIVE,
)


def run(module):
    p = module.params
    args = ['restore']
    if module.check_mode:
        args.append('--preview')
    else:
        args += ([] if p['force'] else ['--if-changed']) + await_restart_args(p)
    result = Kvxctl(module, BACKUP).run_or_fail(args + [p['src']])

    differences = result.get('differences', [])
    if module.check_mode:
        # A forced restore writes every item and restarts the device, whatever differs.
        changed = bool(differences) or p['force']
        restart = changed
    else:
        changed = bool(result.get('changed'))
        restart = bool(result.get('restart') or result.get('restarted'))
    values = dict(changed=changed, differences=differences, restart=restart,
                  restarted=bool(result.get('restarted')), verified=bool(result.get('verified')),
                  version=result.get('version', ''), commands=result.get('commands', []),
                  msg=result.get('msg', ''))
    keys = ['%s.%s' % (d.get('group'), d.get('item')) for d in differences]
    diff = keyed_diff(dict(zip(keys, (d.get('device') for d in differences))),
                      dict(zip(keys, (d.get('archive') for d in differences))), restart)
    if module._diff and diff:
        values['diff'] = diff
    module.exit_json(**values)
