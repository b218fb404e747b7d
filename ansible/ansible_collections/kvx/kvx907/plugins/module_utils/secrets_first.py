# -*- coding: utf-8 -*-
# AnsibleModule for the modules of the collection on a target: its "Invoked with ..." line reaches the system
# log (syslog, journald) only once the task has registered every secret it holds.
#
# AnsibleModule logs its arguments as it starts, masking only the values of options declared no_log. The
# secrets of this collection stand inside free-form options (a password field's value in `settings`, the
# password a command of `commands` sets), and which they are only kvxctl knows (config fields --json); so
# declaring those options no_log would hide every value in them from every output, and not declaring them
# would log the secrets. The line is therefore held until the task's kvxctl run (Kvxctl.run), by which time
# module.no_log_values holds every secret and the log shows ******** in their place. A task that fails
# before that run logs no invocation.

from __future__ import absolute_import, division, print_function

__metaclass__ = type

from ansible.module_utils.basic import AnsibleModule


class SecretsFirstModule(AnsibleModule):
    """AnsibleModule whose invocation is logged by log_invocation(), not as it starts."""

    def _log_invocation(self):
        self._invocation_held = True

    def log_invocation(self):
        """Logs the invocation held back, once; the secrets the task holds are registered by now."""
        if getattr(self, '_invocation_held', False):
            self._invocation_held = False
            super(SecretsFirstModule, self)._log_invocation()
