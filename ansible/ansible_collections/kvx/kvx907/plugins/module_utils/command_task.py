# -*- coding: utf-8 -*-
# The command task: raw commands through kvxctl send, the passwords they set hidden from every output; in
# check mode only commands that all start with "show" are sent. Run by the command module and by its action
# plugin alike.

from __future__ import absolute_import, division, print_function

__metaclass__ = type

from ansible_collections.kvx.kvx907.plugins.module_utils.kvxctl import (
    BACKUP, CONNECTION_EXCLUSIVE, DEFAULT_REPLY_TIMEOUT, Kvxctl, connection_options, hide, password_in_command,
    timeout_args)

MODULE_OPTIONS = dict(
    argument_spec=connection_options(
        commands=dict(type='list', elements='str', required=True),
        timeout=dict(type='float', default=DEFAULT_REPLY_TIMEOUT),
        show_secrets=dict(type='bool', default=False),
    ),
    mutually_exclusive=CONNECTION_EXCLUSIVE,
)


def only_reads(commands):
    return all(c.strip().split(' ', 1)[0] == 'show' for c in commands)


def run(module):
    commands = module.params['commands']
    kvxctl = Kvxctl(module, BACKUP)
    shapes = kvxctl.fields().password_commands
    hide(module, [password_in_command(c, shapes) for c in commands])
    for number, command in enumerate(commands):
        if '\n' in command or '\r' in command:
            module.fail_json(msg='commands: item %d holds a carriage return or line feed; nothing was sent'
                             % (number + 1))
    if module.check_mode and not only_reads(commands):
        module.log_invocation()
        module.exit_json(changed=True, commands=[], msg='not sent in check mode: %s' % ', '.join(commands))
    show = ['--show-secrets'] if module.params['show_secrets'] else []
    # The texts go on standard input, one a line: a command line is readable by every local user.
    result = kvxctl.run_or_fail(['send'] + timeout_args(module) + show + ['--from', '-'], commands)
    module.exit_json(changed=bool(result.get('changed')), replies=result.get('replies', []),
                     commands=result.get('commands', []))
