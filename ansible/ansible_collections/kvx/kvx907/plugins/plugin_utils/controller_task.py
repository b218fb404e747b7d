# -*- coding: utf-8 -*-
# The action plugins' common part: a task of the collection runs in the controller's forked worker, kvxctl
# started with subprocess, instead of shipping the module and starting a new Python for it. The task's work is
# the module's own (module_utils/NAME_task.py); ControllerModule gives it what AnsibleModule gives the module:
# params (checked with the module's argument_spec), check_mode, _diff, run_command, get_bin_path, sha256,
# no_log_values, and fail_json/exit_json, which end the task's work with its result.
#
# When the task's connection is not local (kvxctl on a console server beside the serial lines), or the task
# is async, the module runs on the target as Ansible runs modules, and its result is mapped the same way:
# kvxctl's unreachable report becomes Ansible's unreachable result.

from __future__ import absolute_import, division, print_function

__metaclass__ = type

import hashlib
import os
import shutil
import subprocess

from ansible.module_utils.common.arg_spec import ArgumentSpecValidator
from ansible.module_utils.errors import UnsupportedError
from ansible.module_utils.common.text.converters import to_text
from ansible.plugins.action import ActionBase
from ansible_collections.kvx.kvx907.plugins.module_utils.kvxctl import masked

# Connections whose commands run on this machine; a task delegated to the control node runs here too.
LOCAL_TRANSPORTS = ('local',)
CONTROL_NODE = ('localhost', '127.0.0.1', '::1')


class TaskDone(Exception):
    """The end of a task's work: its result (exit_json, fail_json)."""

    def __init__(self, result):
        Exception.__init__(self)
        self.result = result


class ControllerModule(object):
    """What a task's work needs of AnsibleModule, in the controller's worker."""

    def __init__(self, params, check_mode=False, diff=False, no_log_values=(), environment=None):
        self.params = params
        self.check_mode = check_mode
        self._diff = diff
        self.no_log_values = set(no_log_values)
        self.environment = dict(environment or {})

    def run_command(self, args, encoding='utf-8', errors='surrogate_or_strict', environ_update=None, data=None,
                    binary_data=False):
        env = dict(os.environ)
        env.update(self.environment)
        env.update(environ_update or {})
        errors = 'replace' if errors in ('replace', 'surrogate_then_replace') else 'surrogateescape'
        if data is not None and not binary_data:
            data += '\n'
        stdin = {'stdin': subprocess.DEVNULL} if data is None else {'input': data.encode('utf-8')}
        try:
            done = subprocess.run(args, stdout=subprocess.PIPE, stderr=subprocess.PIPE, env=env, check=False,
                                  **stdin)
        except OSError as e:
            self.fail_json(msg='cannot run %s: %s' % (args[0], e.strerror), cmd=args, rc=127)
        return done.returncode, done.stdout.decode(encoding, errors), done.stderr.decode(encoding, errors)

    def log_invocation(self):
        """The worker writes no system log: Ansible's own display shows the task (with `invocation`)."""

    def get_bin_path(self, name, required=False):
        path = shutil.which(name, path=self.environment.get('PATH'))
        if path is None and required:
            self.fail_json(msg='Failed to find required executable "%s" in paths: %s'
                           % (name, self.environment.get('PATH', os.environ.get('PATH', ''))))
        return path

    def sha256(self, path):
        digest = hashlib.sha256()
        with open(path, 'rb') as data:
            for block in iter(lambda: data.read(1 << 16), b''):
                digest.update(block)
        return digest.hexdigest()

    def exit_json(self, **result):
        result.setdefault('changed', False)
        raise TaskDone(result)

    def fail_json(self, msg, **result):
        result.update(failed=True, msg=msg)
        raise TaskDone(result)


def ansible_result(result):
    """A task result as Ansible takes it: a device that could not be reached or logged in to is unreachable.
    Ansible counts a result that is also failed as failed, and one without `failed` but with an rc other than 0
    as failed too, so both go (kvxctl's exit code stays in `exit`)."""
    result = dict(result)
    if result.get('unreachable'):
        result.pop('failed', None)
        result.pop('rc', None)
        result['unreachable'] = True
    else:
        result.pop('unreachable', None)
    return result


def run_task(task, name, args, check_mode, diff, environment=None):
    """Runs a task's work (module_utils/NAME_task.py: MODULE_OPTIONS and run) with the task's arguments; its result
    with every secret the task holds masked in its texts, as the module on a target masks it (kvxctl.masked).
    name: the module's."""
    options = dict(task.MODULE_OPTIONS)
    validator = ArgumentSpecValidator(options.pop('argument_spec'), **options)
    checked = validator.validate(args)
    no_log_values = set(checked._no_log_values)
    if checked.error_messages:
        # The message AnsibleModule gives for the same arguments.
        msg = checked.errors.msg
        if isinstance(checked.errors[0], UnsupportedError):
            msg = 'Unsupported parameters for (%s) module: %s' % (name, msg)
        result = dict(failed=True, msg=msg)
    else:
        module = ControllerModule(checked.validated_parameters, check_mode, diff, no_log_values, environment)
        try:
            task.run(module)
            result = dict(failed=True, msg='the task ended without a result')
        except TaskDone as done:
            result = done.result
        no_log_values = module.no_log_values
        result['invocation'] = dict(module_args=checked.validated_parameters)
    return ansible_result(masked(result, no_log_values))


class ControllerTaskAction(ActionBase):
    """The action plugin of one module: TASK is its module_utils/NAME_task module, MODULE its name."""

    TASK = None
    MODULE = None
    TRANSFERS_FILES = False
    _VALID_ARGS = frozenset()

    def runs_here(self):
        if getattr(self._connection, 'transport', None) in LOCAL_TRANSPORTS:
            return True
        return self._task.delegate_to in CONTROL_NODE

    def environment(self):
        """The task's environment keyword, as the module would run in it."""
        environment = {}
        given = self._task.environment
        for item in (given if isinstance(given, list) else [given]):
            if item:
                environment.update((k, to_text(v)) for k, v in self._templar.template(item).items())
        return environment

    def run(self, tmp=None, task_vars=None):
        self._supports_check_mode = True
        self._supports_async = True
        super(ControllerTaskAction, self).run(tmp, task_vars)
        # An async task runs the module as Ansible runs any async module: in the background, polled.
        if self._task.async_val or not self.runs_here():
            return self.run_module(task_vars)
        return run_task(self.TASK, 'kvx.kvx907.' + self.MODULE, self._task.args, bool(self._task.check_mode),
                        bool(self._task.diff), self.environment())

    def run_module(self, task_vars):
        wrap_async = bool(self._task.async_val) and not self._connection.has_native_async
        try:
            result = self._execute_module(module_name='kvx.kvx907.' + self.MODULE, module_args=dict(self._task.args),
                                          task_vars=task_vars, wrap_async=wrap_async)
        finally:
            if not wrap_async:
                self._remove_tmp_path(self._connection._shell.tmpdir)
        return ansible_result(result)
