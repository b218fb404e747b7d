# -*- coding: utf-8 -*-
# The facts task: kvxctl config show of the named areas, returned as the fact kvx907. Run by the facts module
# and by its action plugin alike.

from __future__ import absolute_import, division, print_function

__metaclass__ = type

from ansible_collections.kvx.kvx907.plugins.module_utils.kvxctl import (
    CONNECTION_EXCLUSIVE, SETTINGS, UNUSED_TIMEOUT_ARGS, Kvxctl, connection_options)

MODULE_OPTIONS = dict(
    argument_spec=connection_options(
        areas=dict(type='list', elements='str', default=[]),
        **UNUSED_TIMEOUT_ARGS
    ),
    mutually_exclusive=CONNECTION_EXCLUSIVE,
)


def run(module):
    result = Kvxctl(module, SETTINGS).run_or_fail(['config', 'show'] + module.params['areas'])
    module.exit_json(changed=False, ansible_facts=dict(kvx907=result.get('settings', {})),
                     commands=result.get('commands', []))
