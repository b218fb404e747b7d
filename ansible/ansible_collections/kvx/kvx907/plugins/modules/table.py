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
  - Reads the table first; adds each entry of I(entries) that is missing, deletes and adds again an entry
    whose number holds other values (the device refuses an add while the number is in use), deletes the
    entries I(state=absent) names and, with I(purge), every entry the task does not name. Nothing else is sent,
    so a second run of the same task sends nothing.
  - Every entry is checked with the table window's checks before anything is sent; a refused entry fails the
    task with the window's message. Each change is committed (C(action_mode select), C(savedata)).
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
attributes:
  check_mode:
    support: full
    description: Reads the table and checks the entries; sends no add, delete or commit and returns the actions
      a run would take.
  diff_mode:
    support: full
    description: Returns the touched entries before and after, keyed by entry number.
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
  description: The actions taken (in check mode, the actions a run would take), as kvxctl config table words.
  returned: always
  type: list
  elements: str
  sample: ["delete 3", "add number=1 address=192.168.0.20 host-name=printer"]
commands:
  description: The commands sent to the device, in order.
  returned: always
  type: list
  elements: str
  sample: ["host add 1 192.168.0.20 printer", "action_mode select bband", "savedata"]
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

from ansible.module_utils.basic import AnsibleModule
from ansible_collections.kvx.kvx907.plugins.module_utils.kvxctl import (
    CONNECTION_EXCLUSIVE, SETTINGS, Kvxctl, connection_spec)
from ansible_collections.kvx.kvx907.plugins.module_utils.table_plan import (
    TablePlan, add_words, entry_number, formed_values, listed_entries)


def plan_entries(module, kvxctl, plan):
    p = module.params
    numbers = []
    for entry in p['entries']:
        number = entry_number(entry)
        if number is None:
            module.fail_json(msg='entries: every entry needs a number: %s' % entry)
        numbers.append(number)
        if p['state'] == 'absent':
            plan.want_absent(number)
            continue
        words = add_words(entry)
        formed = kvxctl.run_or_fail(['config', 'table', p['name']] + words + ['--dry-run'])
        values = formed_values((formed.get('would_send') or [''])[0], p['name'], number)
        if values is None:
            module.fail_json(msg='kvxctl formed no add command for entry %d' % number, result=formed)
        plan.want_present(number, values, words)
    if p['purge']:
        plan.purge_except(numbers)


def main():
    module = AnsibleModule(
        argument_spec=connection_spec(
            name=dict(type='str', required=True, choices=['nat', 'ipfilter', 'macfilter', 'routing', 'host']),
            entries=dict(type='list', elements='dict', default=[]),
            state=dict(type='str', choices=['present', 'absent'], default='present'),
            purge=dict(type='bool', default=False),
        ),
        mutually_exclusive=CONNECTION_EXCLUSIVE,
        supports_check_mode=True,
    )
    kvxctl = Kvxctl(module, SETTINGS)
    table = ['config', 'table', module.params['name']]
    listing = kvxctl.run_or_fail(table).get('entries', [])
    plan = TablePlan(listing)
    plan_entries(module, kvxctl, plan)
    actions = plan.actions()

    commands = []
    after = listing
    if not module.check_mode:
        # Each action is committed in its own run: kvxctl config drops uncommitted changes of earlier runs
        # when it connects, and a device left between two actions still holds a consistent table.
        for index, action in enumerate(actions):
            done = [' '.join(a) for a in actions[:index]]
            result = kvxctl.run_or_fail(table + action + ['--commit'],
                                        earlier_commands=list(commands), earlier_actions=done)
            commands += result.get('commands', [])
        if actions:
            # The table as the device holds it now, read back rather than assumed.
            after = kvxctl.run_or_fail(table).get('entries', [])
    changes = plan.diff(plan.predicted() if module.check_mode else listed_entries(after))
    values = dict(changed=bool(actions), actions=[' '.join(a) for a in actions], commands=commands,
                  entries=after, changes=changes)
    if module._diff and actions:
        values['diff'] = changes
    module.exit_json(**values)


if __name__ == '__main__':
    main()
