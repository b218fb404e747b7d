#!/usr/bin/python
# -*- coding: utf-8 -*-

from __future__ import absolute_import, division, print_function

__metaclass__ = type

DOCUMENTATION = r'''
---
module: facts
short_description: Read a KVX-907's settings into ansible_facts
description:
  - Reads the settings of the named areas (all areas of the device's operating mode when none are named) as
    C(kvxctl config show --json) prints them and returns them as the fact C(kvx907).
  - Only reads; never changes the device (the connection ends with the settings utility's logout, without a
    commit).
version_added: 1.0.0
author:
  - KVX-907 tools team (!UNKNOWN)
options:
  areas:
    description:
      - The settings areas to read, for example C(router), C(broadband), C(dialup1) or C(mail), the first part of
        the field names C(kvxctl config fields) lists (C(router.nat) is a field of C(router)).
      - All areas of the device's operating mode when empty.
    type: list
    elements: str
    default: []
extends_documentation_fragment:
  - kvx.kvx907.connection
  - kvx.kvx907.timeout_unused
  - kvx.kvx907.attributes
  - kvx.kvx907.attributes.action_group
  - kvx.kvx907.attributes.action
  - kvx.kvx907.attributes.facts
attributes:
  check_mode:
    support: full
    details: Reads the device in check mode as well; nothing is ever sent that changes it.
  diff_mode:
    support: none
    details: Nothing changes, so there is nothing to show.
seealso:
  - module: kvx.kvx907.config
    description: Sets the fields the facts hold, in the same shape.
  - module: kvx.kvx907.table
    description: Keeps the entries of a numbered table.
'''

EXAMPLES = r'''
- name: Read every area of each device
  kvx.kvx907.facts:
    lan: "{{ kvx_address }}"
    config_file: /etc/kvx-907/savedat.ini

- name: Read only the router area and show its name
  kvx.kvx907.facts:
    lan: 192.168.0.1
    areas: [router]
- ansible.builtin.debug:
    msg: "{{ ansible_facts.kvx907.router['router-name'] }}"
'''

RETURN = r'''
ansible_facts:
  description: The facts the module sets.
  returned: success
  type: dict
  contains:
    kvx907:
      description:
        - >-
          The settings read, C({"mode": MODE, AREA: {FIELD: VALUE}}), values as C(kvxctl config show) prints
          them (a choice by its command word, numbers as text); null for a field the device left out of its
          reply (no value, never a default).
      returned: success
      type: dict
      sample: {"mode": "bband", "router": {"router-name": "shop1", "nat": "enable"}}
commands:
  description: Commands that change the device sent during the run; always empty.
  returned: always
  type: list
  elements: str
  sample: []
'''

# The task's work is in module_utils, which the action plugin of the same name runs in the controller's
# worker; this module runs it where kvxctl must run on the target (a console server beside the serial lines).
from ansible_collections.kvx.kvx907.plugins.module_utils.facts_task import MODULE_OPTIONS, run
from ansible_collections.kvx.kvx907.plugins.module_utils.secret_safe_module import SecretSafeModule


def main():
    run(SecretSafeModule(supports_check_mode=True, **MODULE_OPTIONS))


if __name__ == '__main__':
    main()
