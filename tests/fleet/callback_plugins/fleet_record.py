# Records every task result of a playbook run, and each host's totals, into the JSON file named by the
# environment variable FLEET_RECORD, so that the fleet test reads what each module returned.

from __future__ import absolute_import, division, print_function

__metaclass__ = type

import json
import os

from ansible.plugins.callback import CallbackBase

DOCUMENTATION = r'''
name: fleet_record
type: aggregate
short_description: writes task results and host totals to the file FLEET_RECORD names
description:
  - Test helper of the fleet test.
'''


class CallbackModule(CallbackBase):
    CALLBACK_VERSION = 2.0
    CALLBACK_TYPE = 'aggregate'
    CALLBACK_NAME = 'fleet_record'
    CALLBACK_NEEDS_ENABLED = True

    def __init__(self):
        super(CallbackModule, self).__init__()
        self.results = []

    def _record(self, status, result):
        self.results.append(dict(host=result._host.get_name(), task=result._task.get_name(), status=status,
                                 result=result._result))

    def v2_runner_on_ok(self, result):
        self._record('ok', result)

    def v2_runner_on_failed(self, result, ignore_errors=False):
        self._record('failed', result)

    def v2_runner_on_skipped(self, result):
        self._record('skipped', result)

    def v2_runner_on_unreachable(self, result):
        self._record('unreachable', result)

    def v2_playbook_on_stats(self, stats):
        hosts = dict((h, stats.summarize(h)) for h in sorted(stats.processed))
        with open(os.environ['FLEET_RECORD'], 'w') as out:
            json.dump(dict(results=self.results, stats=hosts), out, default=str, indent=1)
