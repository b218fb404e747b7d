# -*- coding: utf-8 -*-
# The options of the modules whose change may restart the device (config, restore).

from __future__ import absolute_import, division, print_function

__metaclass__ = type


class ModuleDocFragment(object):

    DOCUMENTATION = r'''
options:
  await_restart:
    description:
      - When the device is told to restart (C(savedata restart)), wait until it answers again (over telnet it
        reconnects and logs in, over a serial line it probes as at start-up), identify it and return its firmware
        version; then read back what the task changed (for config every field it set and the operating mode,
        for restore every item) and compare it with what was sent.
      - The task fails when the device does not come back within I(timeout) seconds, or comes back without what
        was sent (the fields or items it does not hold are named); C(verified) is true when all of it held.
    type: bool
    default: false
  timeout:
    description:
      - Seconds to wait for the device after its restart (with I(await_restart)); a fraction is rounded up to a
        whole second.
    type: float
    default: 180
'''
