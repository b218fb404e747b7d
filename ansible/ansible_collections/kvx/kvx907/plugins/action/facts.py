# -*- coding: utf-8 -*-
# The facts task in the controller's worker (see plugin_utils/controller_task.py).

from __future__ import absolute_import, division, print_function

__metaclass__ = type

from ansible_collections.kvx.kvx907.plugins.module_utils import facts_task
from ansible_collections.kvx.kvx907.plugins.plugin_utils.controller_task import ControllerTaskAction


class ActionModule(ControllerTaskAction):
    TASK = facts_task
    MODULE = 'facts'
