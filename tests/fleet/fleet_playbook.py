# ansible-playbook against simulated devices: an inventory of the devices (group "kvx", plus any groups
# given), the collection of this source tree, a record of what every task returned (the fleet_record
# callback beside this file) and the test's connection plugins (connection_plugins beside this file).

import json
import os
import subprocess
import time

HERE = os.path.dirname(os.path.abspath(__file__))
PLAYBOOK_SECONDS = 600


def write_inventory(path, addresses, groups, variables, host_variables=None):
    """addresses: host -> "127.0.0.1:PORT"; groups: group -> hosts; variables: for every host;
    host_variables: host -> its own variables."""
    hosts = dict((host, dict(kvx_address=address, **(host_variables or {}).get(host, {})))
                 for host, address in addresses.items())
    children = dict(kvx=dict(hosts=hosts))
    for group, members in groups.items():
        children[group] = dict(hosts=dict((host, None) for host in members))
    common = dict(ansible_connection='local', ansible_python_interpreter='{{ ansible_playbook_python }}')
    common.update(variables)
    with open(path, 'w') as out:
        json.dump(dict(all=dict(children=children, vars=common)), out, indent=1)


class PlaybookRun(object):
    def __init__(self, returncode, output, record, seconds):
        self.returncode = returncode
        self.output = output
        self.results = record.get('results', [])
        self.stats = record.get('stats', {})
        self.seconds = seconds

    def result(self, host, task):
        """The last result of `task` on `host` (status and the module's values), or None."""
        found = [r for r in self.results if r['host'] == host and r['task'] == task]
        return found[-1] if found else None

    def changed_hosts(self):
        return sorted(h for h, s in self.stats.items() if s.get('changed'))

    def failed_hosts(self):
        return sorted(h for h, s in self.stats.items() if s.get('failures') or s.get('unreachable'))


class Ansible(object):
    """Runs playbooks in `folder` with the collection under `collections`."""

    def __init__(self, folder, collections, inventory):
        self.folder = folder
        self.inventory = inventory
        os.makedirs(os.path.join(folder, 'tmp'), exist_ok=True)
        self.record = os.path.join(folder, 'record.json')
        self.env = dict(os.environ)
        self.env.update(
            ANSIBLE_CONFIG=os.path.join(folder, 'ansible.cfg'),
            ANSIBLE_COLLECTIONS_PATH=collections,
            ANSIBLE_CALLBACK_PLUGINS=os.path.join(HERE, 'callback_plugins'),
            ANSIBLE_CONNECTION_PLUGINS=os.path.join(HERE, 'connection_plugins'),
            ANSIBLE_CALLBACKS_ENABLED='fleet_record',
            ANSIBLE_LOCAL_TEMP=os.path.join(folder, 'tmp'),
            ANSIBLE_REMOTE_TEMP=os.path.join(folder, 'tmp'),
            ANSIBLE_RETRY_FILES_ENABLED='0',
            ANSIBLE_NOCOLOR='1',
            ANSIBLE_HOST_KEY_CHECKING='0',
            FLEET_RECORD=self.record)
        with open(self.env['ANSIBLE_CONFIG'], 'w') as cfg:
            cfg.write('[defaults]\n')

    def play(self, playbook, forks, extra_vars=None, tags=None, check=False, diff=False, limit=None,
             verbosity=0, log_path=None):
        """verbosity: the number of -v; log_path: ANSIBLE_LOG_PATH for this run."""
        if os.path.exists(self.record):
            os.remove(self.record)
        line = ['ansible-playbook', '-i', self.inventory, '--forks', str(forks)]
        line += ['-' + 'v' * verbosity] if verbosity else []
        line += ['--tags', tags] if tags else []
        line += ['--check'] if check else []
        line += ['--diff'] if diff else []
        line += ['--limit', limit] if limit else []
        line += ['-e', json.dumps(extra_vars)] if extra_vars else []
        start = time.monotonic()
        env = dict(self.env, ANSIBLE_LOG_PATH=log_path) if log_path else self.env
        done = subprocess.run(line + [playbook], cwd=self.folder, env=env, stdout=subprocess.PIPE,
                              stderr=subprocess.STDOUT, timeout=PLAYBOOK_SECONDS)
        seconds = time.monotonic() - start
        record = {}
        if os.path.exists(self.record):
            with open(self.record) as data:
                record = json.load(data)
        return PlaybookRun(done.returncode, done.stdout.decode(errors='replace'), record, seconds)
