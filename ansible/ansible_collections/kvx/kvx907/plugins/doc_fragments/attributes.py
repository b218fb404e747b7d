# -*- coding: utf-8 -*-
# The attributes every module of the collection documents, in the shape of ansible.builtin's
# action_common_attributes: the fragment gives each attribute's meaning, a module its support and details.

from __future__ import absolute_import, division, print_function

__metaclass__ = type


class ModuleDocFragment(object):

    # check_mode and diff_mode: each module adds its support (full, partial or none) and the details.
    DOCUMENTATION = r'''
attributes:
  check_mode:
    description: Can run in check mode and report what would change, without changing the device.
  diff_mode:
    description: Returns what changed (or, in check mode, what would change) when run in diff mode.
  platform:
    description: The devices the module can operate on.
    support: full
    platforms: kvx907
'''

    # module_defaults for every module at once (meta/runtime.yml's action group).
    ACTION_GROUP = r'''
attributes:
  action_group:
    description: The module is in the action group C(kvx.kvx907.all), so C(module_defaults) under
      C(group/kvx.kvx907.all) give its options (the address, the configuration files) for every module at once.
    support: full
    membership:
      - kvx.kvx907.all
'''

    FACTS = r'''
attributes:
  facts:
    description: Returns an C(ansible_facts) dictionary that updates the host's facts.
    support: full
'''

    # For modules whose work runs in an action plugin of the same name on the controller.
    ACTION = r'''
attributes:
  action:
    description: Runs in an action plugin of the same name, in the controller's worker process, which starts
      kvxctl itself; the module file is the path taken when the connection is not local.
    support: full
'''
