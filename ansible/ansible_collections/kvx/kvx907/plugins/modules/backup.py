#!/usr/bin/python
# -*- coding: utf-8 -*-

from __future__ import absolute_import, division, print_function

__metaclass__ = type

DOCUMENTATION = r'''
---
module: backup
short_description: Copy a KVX-907's settings into an archive on the control node
description:
  - Reads every item group of the device (C(getdata)) as the backup utility does, through C(kvxctl save), and
    writes the archive I(dest) on the control node.
  - The archive is written only when all groups arrived, through a temporary file, so a failed backup never
    leaves a half-written archive or destroys the previous one. An archive whose bytes equal those of I(dest)
    leaves I(dest) and its time stamps untouched and reports no change, so nightly backups into a version
    control repository change only what changed.
version_added: 1.0.0
author:
  - KVX-907 tools team (!UNKNOWN)
options:
  dest:
    description:
      - The archive (C(*.sav)) to write on the control node; its folder must exist. A new archive is readable by
        its owner only.
    type: path
    required: true
  timeout:
    description:
      - Seconds to wait for each item group; fractions are allowed (C(2.5)).
      - The same unit as the I(timeout) of the config and restore modules, so that one value in
        C(module_defaults) suits every module.
    type: float
    default: 10
extends_documentation_fragment:
  - kvx.kvx907.connection
  - kvx.kvx907.attributes
  - kvx.kvx907.attributes.action_group
  - kvx.kvx907.attributes.action
attributes:
  check_mode:
    support: full
    details: Reads the device into a temporary archive, compares it with I(dest) and removes it; I(dest) is
      never written.
  diff_mode:
    support: none
    details: Compare archives with C(kvxctl diff) or the version control history instead.
seealso:
  - module: kvx.kvx907.restore
    description: Writes an archive back into a device, only when it differs.
'''

EXAMPLES = r'''
- name: Back up every device, one archive per host
  kvx.kvx907.backup:
    lan: "{{ kvx_address }}"
    backup_config: /etc/kvx-907/saveinfo.dat
    dest: "/srv/kvx-backups/{{ inventory_hostname }}.sav"
  throttle: 10
'''

RETURN = r'''
changed:
  description: Whether the archive's bytes differ from I(dest) as it was (or I(dest) did not exist).
  returned: always
  type: bool
dest:
  description: The archive written.
  returned: always
  type: str
  sample: /srv/kvx-backups/shop1.sav
sha256:
  description: SHA-256 of the device's archive (in check mode, of the archive a run would write).
  returned: success
  type: str
  sample: 9f2c6d0e41f7b3a86a1d9f0c0b5e7c2f5b1a9e3d4c6f8a0b2d4e6f8a0c2e4f6a
items:
  description: The number of items saved.
  returned: success
  type: int
  sample: 155
msg:
  description: The backup utility's message of the outcome.
  returned: always
  type: str
  sample: 正常に退避しました
'''

# The task's work is in module_utils, which the action plugin of the same name runs in the controller's
# worker; this module runs it where kvxctl must run on the target (a console server beside the serial lines).
from ansible_collections.kvx.kvx907.plugins.module_utils.backup_task import MODULE_OPTIONS, run
from ansible_collections.kvx.kvx907.plugins.module_utils.secret_safe_module import SecretSafeModule


def main():
    run(SecretSafeModule(supports_check_mode=True, **MODULE_OPTIONS))


if __name__ == '__main__':
    main()
