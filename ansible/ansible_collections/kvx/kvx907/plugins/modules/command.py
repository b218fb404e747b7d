#!/usr/bin/python
# -*- coding: utf-8 -*-

from __future__ import absolute_import, division, print_function

__metaclass__ = type

DOCUMENTATION = r'''
---
module: command
short_description: Send raw commands to a KVX-907 and return its replies
description:
  - Sends each command with a carriage return, in order, through C(kvxctl send), waits for the device's prompt
    after each and returns the replies; then logs out.
  - The device's own command language, without the settings utility's checks; prefer the config and table
    modules for settings, which check values and send only what differs.
version_added: 1.0.0
author:
  - KVX-907 tools team (!UNKNOWN)
options:
  commands:
    description:
      - The command texts, sent in order. A text holding a carriage return or line feed is refused before
        anything is sent.
      - The texts reach kvxctl on its standard input (C(send --from -)), never on a command line, which every
        local user of the host running kvxctl could read; the password a command sets is hidden from every
        output of the task, the system log of a target included.
    type: list
    elements: str
    required: true
  timeout:
    description:
      - Seconds to wait for each reply; fractions are allowed (C(2.5)).
      - The same unit as the I(timeout) of the config and restore modules, so that one value in
        C(module_defaults) suits every module.
    type: float
    default: 10
  show_secrets:
    description:
      - Return the secrets in the replies as the device sent them (stored passwords, WEP and RIP2 keys, the echo
        of a password a command sets). Without it they read C(********).
      - For a person debugging a device; the replies then reach every output of the task (C(-v), registered
        results, callbacks). The password a command sets is hidden from the task's output either way.
    type: bool
    default: false
extends_documentation_fragment:
  - kvx.kvx907.connection
  - kvx.kvx907.attributes
  - kvx.kvx907.attributes.action_group
  - kvx.kvx907.attributes.action
attributes:
  check_mode:
    support: partial
    details: Commands that all start with C(show) run in check mode too; any other command is not sent in
      check mode and the task reports a change.
  diff_mode:
    support: none
    details: The module cannot know what a raw command changes.
notes:
  - Ansible shows a loop's item as the task's label and keeps it in each item's result before the module sees
    it. A task that loops over secrets sets C(loop_control.label) to something that is no secret and sets
    C(no_log), as the examples do.
seealso:
  - module: kvx.kvx907.config
    description: Sets fields with the settings utility's checks, sending only what differs.
  - module: kvx.kvx907.table
    description: Keeps table entries, sending only what differs.
  - module: kvx.kvx907.facts
    description: Reads the settings as data instead of reply text.
'''

EXAMPLES = r'''
- name: The router's status
  kvx.kvx907.command:
    lan: "{{ kvx_address }}"
    commands:
      - show router
      - show status
  register: status

- ansible.builtin.debug:
    var: status.replies

- name: The mail accounts' passwords, from a vault; the loop's label names the account only
  kvx.kvx907.command:
    lan: "{{ kvx_address }}"
    commands:
      - "mail password {{ item.number }} {{ item.password }}"
  loop: "{{ vault_mail_accounts }}"
  loop_control:
    label: "account {{ item.number }}"
  no_log: true
'''

RETURN = r'''
changed:
  description: True unless every command starts with C(show).
  returned: always
  type: bool
replies:
  description: One reply per command, as the device sent it (decoded from CP932), secrets as C(********) unless
    I(show_secrets).
  returned: when the commands were sent
  type: list
  elements: str
  sample: ["show router\r\nrouter name shop1\r\n# "]
commands:
  description: The commands sent.
  returned: always
  type: list
  elements: str
'''

# The task's work is in module_utils, which the action plugin of the same name runs in the controller's
# worker; this module runs it where kvxctl must run on the target (a console server beside the serial lines).
from ansible_collections.kvx.kvx907.plugins.module_utils.command_task import MODULE_OPTIONS, run
from ansible_collections.kvx.kvx907.plugins.module_utils.secret_safe_module import SecretSafeModule


def main():
    run(SecretSafeModule(supports_check_mode=True, **MODULE_OPTIONS))


if __name__ == '__main__':
    main()
