#!/usr/bin/python
# -*- coding: utf-8 -*-

from __future__ import absolute_import, division, print_function

__metaclass__ = type

DOCUMENTATION = r'''
---
module: restore
short_description: Write an archive back into a KVX-907, only when it differs
description:
  - Writes the archive I(src) (made by the backup module or the backup utility) into the device as the backup
    utility does, through C(kvxctl restore), then makes the device store the settings and restart
    (C(savedata restart)).
  - The archive is checked completely before anything is sent. Unless I(force) is set, kvxctl reads the
    device's items first and sends nothing when the device already holds the archive item for item, so a
    second run of the same task sends nothing and reports no change.
version_added: 1.0.0
author:
  - KVX-907 tools team (!UNKNOWN)
options:
  src:
    description:
      - The archive (C(*.sav)) on the control node.
    type: path
    required: true
  force:
    description:
      - Write every item and restart the device without reading it first, even when nothing differs.
    type: bool
    default: false
extends_documentation_fragment:
  - kvx.kvx907.connection
  - kvx.kvx907.restart
  - kvx.kvx907.attributes
  - kvx.kvx907.attributes.action_group
  - kvx.kvx907.attributes.action
attributes:
  check_mode:
    support: full
    details: Runs C(kvxctl restore --preview), which reads the device and sends no putdata and no savedata;
      returns the items that differ from the archive. With I(force) it reports a change and a restart, as
      the real run writes every item and restarts the device.
  diff_mode:
    support: full
    details: Returns the differing items, the device's value before and the archive's after, keyed by
      C(GROUP.ITEM).
seealso:
  - module: kvx.kvx907.backup
    description: Makes the archive a restore writes back.
  - module: kvx.kvx907.config
    description: Sets single fields instead of writing a whole archive.
'''

EXAMPLES = r'''
- name: Rehearse first - which items would change?
  kvx.kvx907.restore:
    lan: "{{ kvx_address }}"
    backup_config: /etc/kvx-907/saveinfo.dat
    src: "/srv/kvx-backups/{{ inventory_hostname }}.sav"
  check_mode: true
  register: rehearsal

- name: Restore and wait until the device is back
  kvx.kvx907.restore:
    lan: "{{ kvx_address }}"
    backup_config: /etc/kvx-907/saveinfo.dat
    src: "/srv/kvx-backups/{{ inventory_hostname }}.sav"
    await_restart: true
  when: rehearsal.differences | length > 0
'''

RETURN = r'''
changed:
  description: Whether items were written (in check mode, whether some differ).
  returned: always
  type: bool
differences:
  description: The items in which the device differs from the archive (empty after a I(force) run).
  returned: always
  type: list
  elements: dict
  contains:
    group:
      description: The item group.
      type: int
    item:
      description: The item's number in its group.
      type: int
    device:
      description: The device's value (control bytes escaped as C(\xNN)).
      type: str
    archive:
      description: The archive's value.
      type: str
  sample: [{"group": 3, "item": 7, "device": "shop1", "archive": "base"}]
restart:
  description:
    - Whether the restore restarts the device (every restore that writes does); in check mode, whether the run
      would. The diff's header says so too.
  returned: always
  type: bool
restarted:
  description: Whether C(savedata restart) went out and the device did not refuse it.
  returned: always
  type: bool
verified:
  description: Whether, with I(await_restart), the device held every item of the archive once it was back.
  returned: always
  type: bool
version:
  description: The firmware version the device reported after its restart, in the words of its identification
    reply (with I(await_restart)); else empty.
  returned: always
  type: str
  sample: Version 1.05
commands:
  description: The putdata and commit commands sent, an item's text as C(********).
  returned: always
  type: list
  elements: str
msg:
  description: The backup utility's message of the outcome.
  returned: always
  type: str
  sample: 正常に復元しました
'''

# The task's work is in module_utils, which the action plugin of the same name runs in the controller's
# worker; this module runs it where kvxctl must run on the target (a console server beside the serial lines).
from ansible_collections.kvx.kvx907.plugins.module_utils.restore_task import MODULE_OPTIONS, run
from ansible_collections.kvx.kvx907.plugins.module_utils.secret_safe_module import SecretSafeModule


def main():
    run(SecretSafeModule(supports_check_mode=True, **MODULE_OPTIONS))


if __name__ == '__main__':
    main()
