# -*- coding: utf-8 -*-
# The table task in the controller's worker (see plugin_utils/controller_task.py).

from __future__ import absolute_import, division, print_function

__metaclass__ = type

from ansible_collections.kvx.kvx907.plugins.module_utils import table_task
from ansible_collections.kvx.kvx907.plugins.plugin_utils.controller_task import ControllerTaskAction


class ActionModule(ControllerTaskAction):
    TASK = table_task
    MODULE = 'table'
