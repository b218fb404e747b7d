# -*- coding: utf-8 -*-
# The pieces of module_utils/kvxctl.py a task's result is made of: the failure message and its cause, the
# end of kvxctl's stderr, the time options and the diff's text.

import pytest

from ansible_collections.kvx.kvx907.plugins.module_utils import kvxctl

from conftest import FIELDS

PASSWORD_REFUSED = 'ＬＡＮ経由による設定ができません。'


@pytest.mark.parametrize('report, message', [
    # The window's message first, then kvxctl's cause.
    (dict(msg=PASSWORD_REFUSED, reason='the device refused the password at the first login'),
     PASSWORD_REFUSED + ': the device refused the password at the first login'),
    # A cause without a window's message stands alone.
    (dict(msg='', reason='configuration file not found: saveinfo.dat'), 'configuration file not found: saveinfo.dat'),
    # Without a cause (an older kvxctl's placeholder, or none), the last line kvxctl wrote on stderr.
    (dict(msg='接続に失敗しました。', reason='see msg', stderr='kvxctl: trying\nconnect: Connection refused\n\n'),
     '接続に失敗しました。: connect: Connection refused'),
    # Nothing at all: the exit code, never a bare message, nor the message twice.
    (dict(msg='接続に失敗しました。', exit=2), '接続に失敗しました。: kvxctl exited with code 2'),
    (dict(msg='接続に失敗しました。', exit=2, stderr='kvxctl: 接続に失敗しました。\n'),
     '接続に失敗しました。: kvxctl exited with code 2'),
    # A commit sent and not confirmed (committed null): the message says the device may hold the change, once.
    (dict(msg='', reason='interrupted by SIGINT: the run stopped where it stood', committed=None),
     'interrupted by SIGINT: the run stopped where it stood; the commit was sent and not confirmed: the device '
     'may hold the change'),
    (dict(msg='', reason='"savedata" was sent and not answered: the device may hold the change (sent, not '
                         'confirmed)', committed=None),
     '"savedata" was sent and not answered: the device may hold the change (sent, not confirmed)'),
    # A commit the device refused says nothing of the kind.
    (dict(msg='', reason='"savedata\\r" failed: refused by the device', committed=False),
     '"savedata\\r" failed: refused by the device'),
])
def test_failure_message_names_its_cause(report, message):
    assert kvxctl.failure_message(report) == message


def test_stderr_keeps_its_last_lines_with_repeats_collapsed():
    text = '\n'.join(['start-up'] + ['no answer from 127.0.0.1:2323'] * 360 + ['line %d' % n for n in range(60)]
                     + ['gave up', 'gave up'])
    values = kvxctl.stderr_values(text)
    assert len(values['stderr_lines']) == kvxctl.STDERR_LINES
    assert values['stderr_lines'][-1] == 'gave up (x2)'
    assert values['stderr_lines'][0] == 'line 21'
    assert values['stderr'] == '\n'.join(values['stderr_lines'])
    # A flood of one line is one line with its count.
    flood = kvxctl.stderr_values('waiting\n' * 360 + 'the device did not come back within 180 s\n')
    assert flood['stderr_lines'] == ['waiting (x360)', 'the device did not come back within 180 s']
    assert kvxctl.stderr_values(None) == dict(stderr='', stderr_lines=[])


class Params(object):
    """Just what the time options read of a task; a failure is raised as it ends the task."""

    def __init__(self, **params):
        self.params = params

    def fail_json(self, msg, **values):
        raise AssertionError(msg)


@pytest.mark.parametrize('seconds, milliseconds', [
    (None, '10000'),    # the default: ten seconds, as before
    (10, '10000'),
    (2.5, '2500'),
    (0.0004, '1'),      # never 0, which would not wait at all
    (60, '60000'),
])
def test_timeout_in_seconds_becomes_kvxctls_milliseconds(seconds, milliseconds):
    assert kvxctl.timeout_args(Params(timeout=seconds)) == ['--timeout', milliseconds]


@pytest.mark.parametrize('seconds', [0, -1])
def test_a_timeout_that_would_not_wait_is_refused(seconds):
    with pytest.raises(AssertionError, match='timeout: .* above zero'):
        kvxctl.timeout_args(Params(timeout=seconds))


@pytest.mark.parametrize('params, args', [
    (dict(await_restart=False, timeout=60), []),
    (dict(await_restart=True, timeout=None), ['--await-restart=180']),
    (dict(await_restart=True, timeout=60), ['--await-restart=60']),
    (dict(await_restart=True, timeout=0.5), ['--await-restart=1']),   # whole seconds, never less than asked
])
def test_await_restart_in_whole_seconds(params, args):
    assert kvxctl.await_restart_args(params) == args


def test_diff_shows_text_as_text_and_announces_the_restart():
    diff = kvxctl.keyed_diff({'router.router-name': 'kvx907', 'b.x': None},
                             {'router.router-name': '京都店', 'b.x': '1'}, restart=True)
    assert diff['before'] == 'b.x: null\nrouter.router-name: kvx907\n'
    assert diff['after'] == 'b.x: 1\nrouter.router-name: 京都店\n'
    assert 'restart' in diff['after_header'] and 'restart' not in diff['before_header']
    assert 'restart' not in kvxctl.keyed_diff({'a': '1'}, {'a': '2'})['after_header']
    assert kvxctl.keyed_diff({}, None) is None
    # Numbered entries and items in their numbers' order.
    assert kvxctl.keyed_text({'10': 'c', '2': 'b', '1.10': 'e', '1.2': 'd'}) == '1.2: d\n1.10: e\n2: b\n10: c\n'


@pytest.mark.parametrize('name, hidden', [
    ('broadband.bband.password', True),       # a secret field
    ('mail.mail-account[1].password', True),
    ('router.router-name', False),            # a field that is no secret
    ('mode', False),
    ('mail.mail-acount[1].password', True),   # no field, but it speaks of a password: a typing error
    ('router.wep-key9', True),                # ... or of a key
    ('router.routr-name', False),             # a typing error that speaks of neither
    ('routr.nat', True),                      # an area that does not exist: every value
    ('nat', True),
])
def test_values_hidden_for_secret_fields_and_names_that_may_be_meant_as_one(name, hidden):
    assert kvxctl.Fields(FIELDS).may_be_secret(name) is hidden


@pytest.mark.parametrize('command, password', [
    ('bband password Sec1', 'Sec1'),
    ('bband password Sec1\r', 'Sec1'),
    ('BBAND PASSWORD Sec2', 'Sec2'),             # the device reads any case
    ('bband  password\tSec3', 'Sec3'),           # and runs of blanks
    ('  bband password Sec4', 'Sec4'),           # and blanks before the command
    ('mail password 2 Mail Pw1', 'Mail Pw1'),    # an indexed shape: the index is no part of it
    ('Mail  Password  3   e', 'e'),
    ('bband password Cr-Sec\rmore', 'Cr-Sec\rmore'),  # a CR inside: the secret runs to the text's end
    ('mail password 2', ''),                     # no password after the index
    ('bband passwordX Sec5', ''),                # another word
    ('show bband', ''),
])
def test_the_password_a_command_sets_is_found_as_the_device_reads_the_command(command, password):
    assert kvxctl.password_in_command(command, FIELDS['password_commands']) == password
