# -*- coding: utf-8 -*-
# The restore task in the controller's worker (see plugin_utils/controller_task.py).

from __future__ import absolute_import, division, print_function

__metaclass__ = type

from ansible_collections.kvx.kvx907.plugins.module_utils import restore_task
from ansible_collections.kvx.kvx907.plugins.plugin_utils.controller_task import ControllerTaskAction


class ActionModule(ControllerTaskAction):
    TASK = restore_task
    MODULE = 'restore'
