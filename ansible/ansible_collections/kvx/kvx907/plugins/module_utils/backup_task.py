# -*- coding: utf-8 -*-
# The backup task: kvxctl save into the archive dest (in check mode into a temporary archive that is compared
# with dest and removed). Run by the backup module and by its action plugin alike.

from __future__ import absolute_import, division, print_function

__metaclass__ = type

import os

from ansible_collections.kvx.kvx907.plugins.module_utils.kvxctl import (
    BACKUP, CONNECTION_EXCLUSIVE, DEFAULT_REPLY_TIMEOUT, Kvxctl, TemporaryDirectory, connection_options,
    file_sha256, timeout_args)

MODULE_OPTIONS = dict(
    argument_spec=connection_options(
        dest=dict(type='path', required=True),
        timeout=dict(type='float', default=DEFAULT_REPLY_TIMEOUT),
    ),
    mutually_exclusive=CONNECTION_EXCLUSIVE,
)


def run(module):
    dest = module.params['dest']
    kvxctl = Kvxctl(module, BACKUP)
    save = ['save'] + timeout_args(module)
    if module.check_mode:
        with TemporaryDirectory() as folder:
            result = kvxctl.run_or_fail(save + [os.path.join(folder, 'archive.sav')], dest=dest)
        changed = result.get('sha256') != file_sha256(module, dest)
    else:
        result = kvxctl.run_or_fail(save + [dest], dest=dest)
        changed = bool(result.get('changed'))
    module.exit_json(changed=changed, dest=dest, sha256=result.get('sha256', ''), items=result.get('items', 0),
                     msg=result.get('msg', ''))
