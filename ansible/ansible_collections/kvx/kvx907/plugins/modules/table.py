#!/usr/bin/python
# -*- coding: utf-8 -*-

from __future__ import absolute_import, division, print_function

__metaclass__ = type

DOCUMENTATION = r'''
---
module: table
short_description: Keep entries of a KVX-907 table (NAT, filters, routes, host names)
description:
  - Makes the entries of one of the device's numbered tables match the task, as the table windows do, through
    C(kvxctl config table).
  - One C(kvxctl config table NAME --ensure) run, one session with the device. What the device's working
    configuration holds uncommitted is reverted (so an entry an earlier run left pending never counts as
    present), the table is read once; each entry of I(entries) that is missing is added, an entry whose number
    holds other values is deleted and added again (the device refuses an add while the number is in use), the
    entries I(state=absent) names and, with I(purge), every entry the task does not name are deleted
    (deletions first); the table is read back and all is committed at once (C(action_mode select),
    C(savedata)). A second run of the same task sends only the start-up, the revert and the read.
  - Every entry is checked with the table window's checks before anything is sent; a refused entry fails the
    task with the window's message.
version_added: 1.0.0
author:
  - KVX-907 tools team (!UNKNOWN)
options:
  name:
    description:
      - The table.
    type: str
    required: true
    choices: [nat, ipfilter, macfilter, routing, host]
  entries:
    description:
      - The entries, each a dict of the table's add fields (C(kvxctl config fields NAME) lists them) with its
        C(number).
      - With I(state=absent) only the C(number) of each entry counts.
    type: list
    elements: dict
    default: []
  state:
    description:
      - C(present) adds the entries, C(absent) deletes them.
    type: str
    choices: [present, absent]
    default: present
  purge:
    description:
      - Also delete every entry whose number is not in I(entries).
    type: bool
    default: false
extends_documentation_fragment:
  - kvx.kvx907.connection
  - kvx.kvx907.timeout_unused
  - kvx.kvx907.attributes
  - kvx.kvx907.attributes.action_group
  - kvx.kvx907.attributes.action
attributes:
  check_mode:
    support: full
    details: Reads the table and checks the entries; sends no add, delete or commit and returns the actions
      a run would take.
  diff_mode:
    support: full
    details: Returns the touched entries before and after, keyed by entry number.
seealso:
  - module: kvx.kvx907.facts
    description: Reads the device's settings into ansible_facts.
  - module: kvx.kvx907.config
    description: Sets the fields of the settings areas.
'''

EXAMPLES = r'''
- name: The office printer and NAS by name
  kvx.kvx907.table:
    lan: "{{ kvx_address }}"
    name: host
    entries:
      - {number: 1, address: 192.168.0.20, host-name: printer}
      - {number: 2, address: 192.168.0.21, host-name: nas}

- name: Only the web server is forwarded; every other NAT entry goes
  kvx.kvx907.table:
    lan: "{{ kvx_address }}"
    name: nat
    purge: true
    entries:
      - {number: 1, lan-address: 192.168.0.10, port: www, protocol: tcp, wan-address: "*"}

- name: Remove route 3
  kvx.kvx907.table:
    lan: "{{ kvx_address }}"
    name: routing
    state: absent
    entries:
      - {number: 3}
'''

RETURN = r'''
actions:
  description: The table commands sent (in check mode, those a run would send), deletions first.
  returned: always
  type: list
  elements: str
  sample: ["host del 3", "host add 1 192.168.0.20 printer"]
commands:
  description: The commands sent to the device, in order.
  returned: always
  type: list
  elements: str
  sample: ["host add 1 192.168.0.20 printer", "action_mode select bband", "savedata"]
committed:
  description:
    - Whether the device stored the one commit of the changes, by its answer or by reading the table back when
      the answer never came. Null in a failed result when nothing confirmed it (the device may hold the change).
  returned: always
  type: bool
entries:
  description: The table after the task (in check mode, as it stands), one line per listing line.
  returned: always
  type: list
  elements: str
changes:
  description: The touched entries before and after, keyed by entry number, each as its listing line's words.
  returned: always
  type: dict
  sample: {"before": {"3": "192.168.0.9 ftp tcp *"}, "after": {"1": "192.168.0.20 printer"}}
'''

# The task's work is in module_utils, which the action plugin of the same name runs in the controller's
# worker; this module runs it where kvxctl must run on the target (a console server beside the serial lines).
from ansible_collections.kvx.kvx907.plugins.module_utils.secret_safe_module import SecretSafeModule
from ansible_collections.kvx.kvx907.plugins.module_utils.table_task import MODULE_OPTIONS, run


def main():
    run(SecretSafeModule(supports_check_mode=True, **MODULE_OPTIONS))


if __name__ == '__main__':
    main()
