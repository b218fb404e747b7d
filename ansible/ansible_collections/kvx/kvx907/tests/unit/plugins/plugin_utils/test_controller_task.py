# -*- coding: utf-8 -*-
# A task's work in the controller's worker (plugin_utils/controller_task.py) against a kvxctl stand-in: the
# arguments checked with the module's argument_spec, the command line kvxctl gets, unreachable and failed
# results, secrets kept out of results, check mode's restart and diff; and the module run as Ansible runs it on
# a target giving the same results.

import json
import os
import subprocess
import sys

import pytest

from ansible_collections.kvx.kvx907.plugins.module_utils import (
    backup_task, command_task, config_task, facts_task, restore_task, table_task)
from ansible_collections.kvx.kvx907.plugins.plugin_utils.controller_task import ansible_result, run_task

from conftest import COLLECTIONS

TASKS = dict(backup=backup_task, command=command_task, config=config_task, facts=facts_task,
             restore=restore_task, table=table_task)
MODULES = os.path.join(COLLECTIONS, 'ansible_collections', 'kvx', 'kvx907', 'plugins', 'modules')

LOGIN_PASSWORD = 'Login-pw-4711'
SECRET_VALUE = 'Bband-pw-0815'
MAIL_PASSWORD = 'Mail-pw-1234'


def run(kvxctl, module, check=False, diff=False, **args):
    args.setdefault('lan', '127.0.0.1:2323')
    return run_task(TASKS[module], 'kvx.kvx907.' + module, dict(args, kvxctl=kvxctl.path), check, diff)


def run_module(kvxctl, module, check=False, diff=False, raw=False, path_first=(), **args):
    """The module as Ansible runs it on a target: its own Python, the arguments in a file; its output as
    Ansible's action plugin maps it, or as the module wrote it (raw: what an async task's poll reads).
    path_first: folders searched for Python modules before any other (stand-ins of the system log)."""
    args.setdefault('lan', '127.0.0.1:2323')
    args = dict(args, kvxctl=kvxctl.path, _ansible_check_mode=check, _ansible_diff=diff,
                _ansible_module_name='kvx.kvx907.' + module)
    path = os.path.join(kvxctl.folder, 'args.json')
    with open(path, 'w') as out:
        json.dump(dict(ANSIBLE_MODULE_ARGS=args), out)
    env = dict(os.environ, PYTHONPATH=os.pathsep.join(list(path_first) + [COLLECTIONS] + sys.path))
    done = subprocess.run([sys.executable, os.path.join(MODULES, module + '.py'), path], capture_output=True,
                          env=env, check=False)
    result = json.loads(done.stdout)
    return result if raw else ansible_result(result)


UNREACHABLE = dict(failed=True, unreachable=True, exit=2, msg='ＬＡＮ経由による設定ができません。',
                   reason='the device refused the password at the first login')
REFUSED = dict(failed=True, unreachable=False, exit=1, changed=True, msg='設定の保存に失敗しました。',
               reason='the device refused "savedata"', commands=['router name shop1', 'savedata'],
               diff=dict(before={}, after={}))


@pytest.mark.parametrize('module, args', [
    ('facts', dict()),
    ('config', dict(settings={'router.router-name': 'shop1'})),
    ('backup', dict(dest='/nonexistent/a.sav')),
    ('restore', dict(src='a.sav')),
    ('command', dict(commands=['show router'])),
    ('table', dict(name='host', entries=[dict(number=1)])),
])
def test_unreachable_device_is_an_unreachable_result_with_its_cause(kvxctl, module, args):
    kvxctl.report(stderr='kvxctl: login\n' * 100 + 'Local Password Check ERROR\n', **UNREACHABLE)
    result = run(kvxctl, module, **args)
    assert result['unreachable'] is True
    # Either would make Ansible count the host as failed.
    assert 'failed' not in result and 'rc' not in result
    assert result['exit'] == 2
    assert result['msg'] == 'ＬＡＮ経由による設定ができません。: the device refused the password at the first login'
    assert result['stderr_lines'] == ['kvxctl: login (x100)', 'Local Password Check ERROR']


def test_refused_commit_fails_and_is_not_unreachable(kvxctl):
    kvxctl.report(**REFUSED)
    result = run(kvxctl, 'config', settings={'router.router-name': 'shop1'})
    assert result['failed'] is True and 'unreachable' not in result
    assert result['msg'] == '設定の保存に失敗しました。: the device refused "savedata"'
    assert result['rc'] == 1


@pytest.mark.parametrize('module, args, error', [
    ('config', dict(settings={'a.b': '1'}, src='x.json'), 'mutually exclusive'),
    ('config', dict(), 'one of the following is required'),
    ('backup', dict(), 'missing required arguments: dest'),
    ('backup', dict(dest='a.sav', timeout='soon'), 'timeout'),
    ('facts', dict(serial='/dev/ttyUSB0'), 'mutually exclusive'),
    ('table', dict(name='arp'), 'value of name must be one of'),
    ('command', dict(commands=['show'], verbose=True), 'Unsupported parameters'),
])
def test_arguments_checked_with_the_modules_options_before_kvxctl_runs(kvxctl, module, args, error):
    result = run(kvxctl, module, password=LOGIN_PASSWORD, **args)
    assert result['failed'] is True
    assert error in result['msg']
    assert LOGIN_PASSWORD not in json.dumps(result)
    assert kvxctl.calls() == []


@pytest.mark.parametrize('module, args, line', [
    ('backup', dict(dest='a.sav', timeout=2.5), ['save', '--timeout', '2500']),
    ('backup', dict(dest='a.sav'), ['save', '--timeout', '10000']),
    ('command', dict(commands=['show router'], timeout=30), ['send', '--timeout', '30000']),
    ('restore', dict(src='a.sav', await_restart=True, timeout=60.5), ['restore', '--if-changed',
                                                                      '--await-restart=61']),
    ('config', dict(settings={'router.nat': 'enable'}, await_restart=True, timeout=90),
     ['config', 'set', '--await-restart=90']),
])
def test_timeout_in_seconds_on_kvxctls_command_line(kvxctl, module, args, line):
    run(kvxctl, module, **args)
    argv = kvxctl.calls()[0]['argv']
    start = argv.index(line[0])
    assert argv[start:start + len(line)] == line


def test_secrets_stay_out_of_results_and_the_password_reaches_kvxctl_in_its_environment(kvxctl):
    kvxctl.report(changed=True, diff=dict(before={'broadband.bband.password': '********'},
                                          after={'broadband.bband.password': '(secret changed)'}),
                  commands=['bband password ********', 'savedata'],
                  replies=['mail password 1 ' + MAIL_PASSWORD + '\r\n# '])
    results = [
        run(kvxctl, 'config', diff=True, password=LOGIN_PASSWORD,
            settings={'broadband.bband.password': SECRET_VALUE}),
        run(kvxctl, 'command', password=LOGIN_PASSWORD, commands=['mail password 1 ' + MAIL_PASSWORD]),
    ]
    text = json.dumps(results)
    for secret in (LOGIN_PASSWORD, SECRET_VALUE, MAIL_PASSWORD):
        assert secret not in text
    assert results[0]['invocation']['module_args']['password'] == 'VALUE_SPECIFIED_IN_NO_LOG_PARAMETER'
    assert [c['password'] for c in kvxctl.calls()] == [LOGIN_PASSWORD, LOGIN_PASSWORD]
    assert all(LOGIN_PASSWORD not in c['argv'] for c in kvxctl.calls())


def test_check_mode_announces_the_restart_and_a_secret_only_change(kvxctl):
    kvxctl.report(changed=True, diff=dict(before={'broadband.bband.password': '********'},
                                          after={'broadband.bband.password': '(secret changed)'}),
                  would_send=['bband password ********', 'action_mode select bband', 'savedata restart'],
                  restart=True)
    result = run(kvxctl, 'config', check=True, diff=True, settings={'broadband.bband.password': SECRET_VALUE})
    assert '--dry-run' in kvxctl.calls()[0]['argv']
    assert result['changed'] and result['restart'] and not result['restarted']
    assert result['diff']['before'] == 'broadband.bband.password: ********\n'
    assert result['diff']['after'] == 'broadband.bband.password: (secret changed)\n'
    assert 'restart' in result['diff']['after_header']

    kvxctl.report(differences=[dict(group=3, item=7, device='京都店', archive='base')])
    result = run(kvxctl, 'restore', check=True, diff=True, src='a.sav')
    assert '--preview' in kvxctl.calls()[1]['argv']
    assert result['changed'] and result['restart']
    assert result['diff']['before'] == '3.7: 京都店\n' and result['diff']['after'] == '3.7: base\n'
    assert 'restart' in result['diff']['after_header']

    # Nothing differs: nothing restarts and there is no diff.
    kvxctl.report(differences=[])
    result = run(kvxctl, 'restore', check=True, diff=True, src='a.sav')
    assert not result['changed'] and not result['restart'] and 'diff' not in result


def test_no_json_from_kvxctl_fails_with_its_last_words(kvxctl):
    kvxctl.report(raw='', stderr='Segmentation fault\n')
    result = run(kvxctl, 'facts')
    assert result['failed'] is True
    assert result['msg'] == 'kvxctl printed no JSON result (exit 1): Segmentation fault'


@pytest.mark.parametrize('module, check, args, report', [
    ('config', True, dict(settings={'broadband.bband.password': SECRET_VALUE}, password=LOGIN_PASSWORD),
     dict(changed=True, diff=dict(before={'broadband.bband.password': '********'},
                                  after={'broadband.bband.password': '(secret changed)'}),
          would_send=['bband password ********', 'savedata restart'])),
    ('config', False, dict(settings={'router.router-name': 'shop1'}), REFUSED),
    ('facts', False, dict(areas=['router']), UNREACHABLE),
    ('facts', False, dict(areas=['router']), dict(settings=dict(mode='bband', router={'router-name': '京都店'}))),
    ('backup', True, dict(dest='/nonexistent/a.sav', timeout=1.5), dict(sha256='ab' * 32, items=155)),
    ('command', False, dict(commands=['mail password 1 ' + MAIL_PASSWORD]),
     dict(changed=True, replies=['ok'], commands=['mail password 1 ********'])),
    ('table', True, dict(name='host', entries=[dict(number=1, address='192.168.0.20', **{'host-name': 'p'})]),
     dict(changed=True, would_send=['host add 1 192.168.0.20 p'], entries=['No. address name'])),
])
def test_module_on_a_target_and_worker_give_the_same_result(kvxctl, module, check, args, report):
    kvxctl.report(**report)
    assert run(kvxctl, module, check=check, diff=True, **args) == run_module(kvxctl, module, check=check, diff=True,
                                                                           **args)


@pytest.mark.parametrize('restart, would_send', [
    # The restart is kvxctl's fact, whatever the masked command texts read like: a secret "start" masked
    # inside "savedata restart" reads "savedata re********".
    (True, ['bband password ********', 'action_mode select bband', 'savedata re********']),
    (False, ['router name ********', 'action_mode select bband', 'savedata']),
    (False, ['router name savedata restart', 'action_mode select bband', 'savedata']),
])
def test_check_mode_takes_the_restart_from_kvxctls_report_not_from_command_text(kvxctl, restart, would_send):
    kvxctl.report(changed=True, would_send=would_send, restart=restart)
    for result in (run(kvxctl, 'config', check=True, settings={'router.router-name': 'start'}),
                   run_module(kvxctl, 'config', check=True, settings={'router.router-name': 'start'})):
        assert result['restart'] is restart


@pytest.mark.parametrize('secret', ['e', '1', 'a', 'False', 'admin'])
def test_a_short_secret_is_masked_in_texts_and_leaves_booleans_and_numbers_as_they_are(kvxctl, secret):
    # Ansible's own masking would write VALUE_SPECIFIED_IN_NO_LOG_PARAMETER for false and true when the
    # secret is part of their spelling, which reads as true.
    kvxctl.report(changed=False, restart=False, exit=0, would_send=['bband password ********', 'savedata'],
                  diff=dict(before={'broadband.bband.password': '********'}, after={}))
    args = dict(settings={'broadband.bband.password': secret})
    for result in (run(kvxctl, 'config', check=True, **args), run_module(kvxctl, 'config', check=True, **args)):
        assert result['changed'] is False and result['restart'] is False and result['restarted'] is False
        assert result['invocation']['module_args']['settings']['broadband.bband.password'] == \
            'VALUE_SPECIFIED_IN_NO_LOG_PARAMETER'
        assert secret not in ''.join(result['would_send'])


@pytest.mark.parametrize('check, force, differences, changed, restart', [
    (True, True, [], True, True),    # a forced restore writes every item and restarts, whatever differs
    (True, False, [], False, False),
    (True, False, [dict(group=3, item=7, device='a', archive='b')], True, True),
])
def test_restore_rehearsal_says_what_the_real_run_does(kvxctl, check, force, differences, changed, restart):
    kvxctl.report(differences=differences, restart=bool(differences))
    result = run(kvxctl, 'restore', check=check, src='a.sav', force=force)
    assert (result['changed'], result['restart']) == (changed, restart)
    assert run_module(kvxctl, 'restore', check=check, src='a.sav', force=force) == result


def test_an_unreachable_device_is_no_failure_in_the_modules_own_output(kvxctl):
    # What an async task's poll reads is the module's output itself, which no action plugin maps: a result
    # with `failed` or an rc would make Ansible count the host as failed instead of unreachable.
    kvxctl.report(**UNREACHABLE)
    result = run_module(kvxctl, 'facts', raw=True)
    assert result['unreachable'] is True
    assert 'failed' not in result and 'rc' not in result
    assert result['msg'].endswith('the device refused the password at the first login')


SECRETS = ['e', '1', 'admin', 'enable', 'start', 'Planted-pw-31']


@pytest.mark.parametrize('secret', SECRETS)
def test_no_secret_on_the_command_line_of_any_process_a_task_starts(kvxctl, secret):
    # Settings and command texts reach kvxctl on its standard input; /proc/PID/cmdline, which every local
    # user can read, holds none of them, on both paths.
    tasks = [('config', dict(settings={'broadband.bband.password': secret, 'router.router-name': 'shop1'},
                             mode='bband')),
             ('command', dict(commands=['show router', 'mail password 1 ' + secret]))]
    for module, args in tasks:
        for way in (run, run_module):
            way(kvxctl, module, password=LOGIN_PASSWORD, **args)
    calls = kvxctl.calls(every=True)
    assert len(calls) == 8   # per task and path: config fields, then the work
    for call in calls:
        words = call['cmdline'].split('\0')
        assert secret not in words and LOGIN_PASSWORD not in words, call
        assert not any(secret in word for word in words if word.startswith(('mail', 'broadband'))), call
    work = kvxctl.calls()
    assert work[0]['stdin'] == 'mode=bband\nbroadband.bband.password=%s\nrouter.router-name=shop1\n' % secret
    assert work[0]['argv'][-2:] == ['--from', '-']
    assert work[2]['stdin'] == 'show router\nmail password 1 %s\n' % secret
    assert work[0] == dict(work[1], cmdline=work[0]['cmdline'])


@pytest.mark.parametrize('module, args, error', [
    ('command', dict(commands=['show router', 'mail password 1 Pw\nsavedata']), 'commands: item 2'),
    ('command', dict(commands=['show router\r']), 'commands: item 1'),
    ('config', dict(settings={'router.router-name': 'a\nrouter.nat=disable'}), 'router.router-name'),
])
def test_a_text_with_a_line_end_is_refused_before_kvxctl_runs(kvxctl, module, args, error):
    result = run(kvxctl, module, **args)
    assert result['failed'] is True and error in result['msg']
    assert kvxctl.calls() == []


def test_invocation_hides_the_values_of_names_that_may_be_meant_as_a_secret(kvxctl):
    kvxctl.report(failed=True, exit=2, reason='the area "routr" does not exist')
    settings = {'mail.mail-acount[1].password': 'Typo-pw-1', 'routr': {'nat': 'Area-typo-2'},
                'router.router-name': 'shop-name-3'}
    for result in (run(kvxctl, 'config', settings=settings), run_module(kvxctl, 'config', settings=settings)):
        text = json.dumps(result)
        assert 'Typo-pw-1' not in text and 'Area-typo-2' not in text
        assert result['invocation']['module_args']['settings']['router.router-name'] == 'shop-name-3'


# Stand-ins of the system log for a module on a target: syslog (a built-in module, so its functions are
# replaced as Python starts, by sitecustomize), and journald (systemd.journal) when KVX_TEST_JOURNAL is set;
# each writes what it is given to the file KVX_TEST_SYSLOG names.
SYSTEM_LOG = {
    'sitecustomize.py': '''
import os
import syslog
def record(*args):
    with open(os.environ['KVX_TEST_SYSLOG'], 'a') as log:
        log.write('syslog: %s\\n' % args[-1])
syslog.openlog = lambda *args: None
syslog.syslog = record
''',
    'systemd/__init__.py': '',
    'systemd/daemon.py': '''
import os
def booted():
    return bool(os.environ.get('KVX_TEST_JOURNAL'))
''',
    'systemd/journal.py': '''
import os
def sendv(*args):
    pass
def send(**fields):
    with open(os.environ['KVX_TEST_SYSLOG'], 'a') as log:
        log.write('journal: %r\\n' % sorted(fields.items()))
''',
}


@pytest.mark.parametrize('journal', [False, True])
@pytest.mark.parametrize('check', [False, True])
def test_the_module_on_a_target_logs_no_secret_to_the_system_log(kvxctl, tmp_path, monkeypatch, journal, check):
    stand_ins = tmp_path / 'system-log'
    for name, text in SYSTEM_LOG.items():
        (stand_ins / name).parent.mkdir(parents=True, exist_ok=True)
        (stand_ins / name).write_text(text)
    log = tmp_path / 'system.log'
    monkeypatch.setenv('KVX_TEST_SYSLOG', str(log))
    if journal:
        monkeypatch.setenv('KVX_TEST_JOURNAL', '1')
    kvxctl.report(changed=True, restart=True)
    planted = ['SysLog-Secret1', 'SysLog-Secret2', 'SysLog-Typo3', LOGIN_PASSWORD]
    run_module(kvxctl, 'config', check=check, path_first=[str(stand_ins)], password=LOGIN_PASSWORD,
               settings={'mail.mail-account[1].password': planted[0], 'mail.mail-acount[1].password': planted[2],
                         'router.router-name': 'shop1'})
    # In check mode a command that changes the device is not sent; the invocation is logged all the same.
    run_module(kvxctl, 'command', check=check, path_first=[str(stand_ins)], password=LOGIN_PASSWORD,
               commands=['show router', 'mail password 2 ' + planted[1]])
    text = log.read_text()
    # Both invocations were logged, the way asked for, with what is no secret in them.
    assert text.count('journal: ' if journal else 'syslog: ') >= 2, text
    assert 'Invoked with' in text and 'shop1' in text and 'show router' in text, text
    for secret in planted:
        assert secret not in text, secret
