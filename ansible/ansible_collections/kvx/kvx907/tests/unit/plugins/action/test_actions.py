# -*- coding: utf-8 -*-
# The action plugins: one per module, running that module's work; in the worker when the task's connection is
# local or the task is delegated to the control node, else through the module on the target. The task's
# environment keyword reaches kvxctl as it reaches a module.

import importlib
import os

import pytest

from ansible.parsing.dataloader import DataLoader
from ansible.playbook.play_context import PlayContext
from ansible.playbook.task import Task
from ansible.plugins.loader import connection_loader
from ansible.template import Templar

from conftest import COLLECTIONS

PLUGINS = os.path.join(COLLECTIONS, 'ansible_collections', 'kvx', 'kvx907', 'plugins')
NAMES = sorted(f[:-3] for f in os.listdir(os.path.join(PLUGINS, 'modules')) if f.endswith('.py'))


class Connection(object):
    """A connection that is not local, as far as the choice of the path reads it."""

    def __init__(self, transport):
        self.transport = transport


def action(name, transport='local', delegate_to=None, **task):
    plugin = importlib.import_module('ansible_collections.kvx.kvx907.plugins.action.' + name)
    t = Task()
    t.args = task.pop('args', {})
    t.delegate_to = delegate_to
    for key, value in task.items():
        setattr(t, key, value)
    loader = DataLoader()
    context = PlayContext()
    connection = connection_loader.get('local', context, '/dev/null') if transport == 'local' else Connection(transport)
    return plugin.ActionModule(t, connection, context, loader, Templar(loader=loader), None)


@pytest.mark.parametrize('name', NAMES)
def test_every_module_has_an_action_plugin_running_its_work(name):
    plugin = action(name)
    assert plugin.MODULE == name
    assert plugin.TASK.__name__.endswith('.module_utils.%s_task' % name)
    assert sorted(f[:-3] for f in os.listdir(os.path.join(PLUGINS, 'action')) if f.endswith('.py')) == NAMES


@pytest.mark.parametrize('transport, delegate_to, here', [
    ('local', None, True),
    ('ssh', None, False),                # kvxctl on a console server: the module runs there
    ('ssh', 'localhost', True),          # delegated to the control node
    ('ssh', 'console1', False),
    ('kvx_remote_local', None, False),   # any other connection, even one that runs on this machine
])
def test_the_task_runs_in_the_worker_only_for_a_local_connection(transport, delegate_to, here):
    assert action('facts', transport, delegate_to).runs_here() is here


def test_the_tasks_environment_reaches_kvxctl(kvxctl):
    plugin = action('facts', args=dict(lan='127.0.0.1:2323', kvxctl=kvxctl.path),
                    environment=[dict(KVX_PASSWORD='{{ "Env" ~ "-pw" }}')])
    kvxctl.report(settings=dict(mode='bband'))
    result = plugin.run(task_vars={})
    assert result['ansible_facts'] == dict(kvx907=dict(mode='bband'))
    assert kvxctl.calls()[0]['password'] == 'Env-pw'
