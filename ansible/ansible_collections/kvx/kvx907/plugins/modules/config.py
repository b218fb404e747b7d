#!/usr/bin/python
# -*- coding: utf-8 -*-

from __future__ import absolute_import, division, print_function

__metaclass__ = type

DOCUMENTATION = r'''
---
module: config
short_description: Set a KVX-907's settings, sending only what differs
description:
  - Sets fields of the device's settings as the settings utility's windows do, through C(kvxctl config set)
    (I(settings), I(mode)) or C(kvxctl config apply) (I(src)).
  - kvxctl reads the device first, checks every value with the window's checks before anything is sent, sends
    one set command per field whose value differs and commits (C(savedata), or C(savedata restart) when a
    changed field or the mode needs a restart). A field that already holds the value sends nothing, so a second
    run of the same task reports no change.
  - A refused value fails the task with the window's message; nothing is sent then.
version_added: 1.0.0
author:
  - KVX-907 tools team (!UNKNOWN)
options:
  settings:
    description:
      - The fields to set, C(AREA.FIELD) to value, as C(kvxctl config set) takes them (C(kvxctl config fields)
        lists them). A value is written as the window shows it, a choice by its command word.
      - >-
        A dict of dicts (C({router: {nat: enable}})) is taken as C(router.nat=enable), the shape the facts module
        returns.
      - Quote values YAML would read as booleans (C("yes"), C("on")).
      - The assignments reach kvxctl on its standard input (C(config set --from -)), never on a command line,
        which every local user of the host running kvxctl could read.
      - The values of secret fields, and every value given for a name that is no field but speaks of a password
        or key (a typing error such as C(mail.mail-acount[0].password)) or for an area that does not exist, are
        hidden from every output of the task, the system log of a target included.
    type: dict
  src:
    description:
      - A settings file as C(kvxctl config show --json) writes it (on the control node); every value in it that
        differs from the device is set. A secret written C(********) (as config show writes it) is left unchanged.
      - The values of secret fields in it and in I(settings) are hidden from every output of the task.
    type: path
  mode:
    description:
      - The operating mode to select; fields of the new mode's areas may be set in the same task.
    type: str
    choices: [ta, dialup, bband, access]
extends_documentation_fragment:
  - kvx.kvx907.connection
  - kvx.kvx907.restart
  - kvx.kvx907.attributes
  - kvx.kvx907.attributes.action_group
  - kvx.kvx907.attributes.action
attributes:
  check_mode:
    support: full
    details: Runs C(--dry-run), which reads the device and sends no set or commit command; reports what
      would change and the commands that would be sent.
  diff_mode:
    support: full
    details: Returns the changed fields' values before and after; a secret's change shows as
      C(********) before and as the words "(secret changed)" after, never its value.
notes:
  - Ansible shows a loop's item as the task's label and keeps it in each item's result before the module sees
    it. A task that loops over secrets sets C(loop_control.label) to something that is no secret and sets
    C(no_log), as the examples do.
seealso:
  - module: kvx.kvx907.facts
    description: Reads the fields into ansible_facts, in the shape I(settings) takes.
  - module: kvx.kvx907.table
    description: Keeps the entries of a numbered table (NAT, filters, routes, host names).
  - module: kvx.kvx907.restore
    description: Writes every setting at once from an archive.
'''

EXAMPLES = r'''
- name: A baseline for every shop's router
  kvx.kvx907.config:
    lan: "{{ kvx_address }}"
    config_file: /etc/kvx-907/savedat.ini
    settings:
      router.router-name: "{{ inventory_hostname }}"
      router.nat: enable

- name: The same in the shape the facts module returns
  kvx.kvx907.config:
    lan: "{{ kvx_address }}"
    settings:
      router:
        nat: enable

- name: Each mail account's password, from a vault; the loop's label names the account only
  kvx.kvx907.config:
    lan: "{{ kvx_address }}"
    settings: "{{ {'mail.mail-account[' ~ item.number ~ '].password': item.password} }}"
  loop: "{{ vault_mail_accounts }}"
  loop_control:
    label: "account {{ item.number }}"
  no_log: true
- name: Apply a settings file kept in version control, and wait for a restart
  kvx.kvx907.config:
    lan: "{{ kvx_address }}"
    src: files/office.json
    await_restart: true
'''

RETURN = r'''
changed:
  description:
    - Whether a set command was sent (in check mode, whether one would be).
    - False after a set the device refused when the device took back the sets sent before it
      (C(savedata cancel)); nothing is committed then.
  returned: always
  type: bool
commands:
  description: The set and commit commands sent, in order, a password as C(********).
  returned: always
  type: list
  elements: str
  sample: ["router name shop1", "action_mode select bband", "savedata"]
would_send:
  description: In check mode, the commands a run would send.
  returned: check mode
  type: list
  elements: str
  sample: ["router nat enable", "action_mode select bband", "savedata"]
changes:
  description: The fields that change, with their values before and after (as C(kvxctl config show) prints them).
  returned: always
  type: dict
  sample: {"before": {"router.nat": "disable"}, "after": {"router.nat": "enable"}}
restart:
  description:
    - Whether the change restarts the device (C(savedata restart)); in check mode, whether the run would. The
      diff's header says so too.
    - kvxctl's report says so (its C(restart)); it is never read from the command texts, in which a secret
      may be masked.
  returned: always
  type: bool
restarted:
  description: Whether C(savedata restart) went out and the device did not refuse it.
  returned: always
  type: bool
committed:
  description:
    - Whether the device stored the commit (C(savedata) or C(savedata restart)), by its answer or, when the answer
      never came, by a read-back of the stored configuration. The commit is sent once.
    - Null in a failed result when the commit was sent and nothing confirmed it; the message then says the device
      may hold the change.
  returned: always
  type: bool
verified:
  description: Whether, with I(await_restart), the device held every field set once it was back.
  returned: always
  type: bool
version:
  description: The firmware version the device reported after its restart, in the words of its identification
    reply (with I(await_restart)); else empty.
  returned: always
  type: str
  sample: Version 1.05
'''

# The task's work is in module_utils, which the action plugin of the same name runs in the controller's
# worker; this module runs it where kvxctl must run on the target (a console server beside the serial lines).
from ansible_collections.kvx.kvx907.plugins.module_utils.config_task import MODULE_OPTIONS, run
from ansible_collections.kvx.kvx907.plugins.module_utils.secret_safe_module import SecretSafeModule


def main():
    run(SecretSafeModule(supports_check_mode=True, **MODULE_OPTIONS))


if __name__ == '__main__':
    main()
