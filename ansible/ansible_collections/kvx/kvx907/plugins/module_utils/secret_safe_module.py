# -*- coding: utf-8 -*-
# AnsibleModule for the modules of the collection on a target, keeping the task's secrets as the action
# plugins keep them in the controller's worker:
#
# - its "Invoked with ..." line reaches the system log (syslog, journald) only once the task has registered
#   every secret it holds. AnsibleModule logs its arguments as it starts, masking only the values of options
#   declared no_log. The secrets of this collection stand inside free-form options (a password field's value
#   in `settings`, the password a command of `commands` sets), and which they are only kvxctl knows (config
#   fields --json); declaring those options no_log would hide every value in them from every output, and not
#   declaring them would log the secrets. The line is therefore held until the task's kvxctl run
#   (Kvxctl.run), by which time module.no_log_values holds every secret. A task that fails before that run
#   logs no invocation.
# - its result is masked as kvxctl.masked masks it: the secrets in its texts, never its booleans and numbers.

from __future__ import absolute_import, division, print_function

__metaclass__ = type

from ansible.module_utils.basic import AnsibleModule
from ansible_collections.kvx.kvx907.plugins.module_utils.kvxctl import masked


class SecretSafeModule(AnsibleModule):
    """AnsibleModule whose invocation is logged by log_invocation(), not as it starts, and whose result keeps
    its booleans and numbers whatever the secrets."""

    def _log_invocation(self):
        self._invocation_held = True

    def log_invocation(self):
        """Logs the invocation held back, once; the secrets the task holds are registered by now."""
        if getattr(self, '_invocation_held', False):
            self._invocation_held = False
            super(SecretSafeModule, self)._log_invocation()

    def _return_formatted(self, kwargs):
        kwargs.setdefault('invocation', dict(module_args=self.params))
        kwargs = masked(kwargs, self.no_log_values)
        registered, self.no_log_values = self.no_log_values, set()
        try:
            super(SecretSafeModule, self)._return_formatted(kwargs)
        finally:
            self.no_log_values = registered
