#!/usr/bin/env python3
# The collection's manual: ansible-doc renders every module with its options, examples and return values, and
# ansible-test's validate-modules accepts the modules (documentation against the options the module takes, and the rest of
# its checks).
#
# ansible-test runs each sanity test in a virtual environment it fills from the Python package index. Without
# the network it cannot, so the test prepares that environment itself: a virtual environment of the system
# Python that sees the system's packages (Debian's python3-voluptuous, python3-yaml, python3-jinja2), marked as
# complete where ansible-test looks for it, under a home folder of its own. Exit 77 when ansible-doc is not
# installed.

import glob
import json
import os
import re
import shutil
import subprocess
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import fleet_program  # noqa: E402

OPTIONS = None
COLLECTION = os.path.join('ansible_collections', 'kvx', 'kvx907')
SYSTEM_PYTHON = '/usr/bin/python3'


def modules():
    folder = os.path.join(OPTIONS.source, 'ansible', COLLECTION, 'plugins', 'modules')
    return sorted(os.path.splitext(os.path.basename(p))[0] for p in glob.glob(os.path.join(folder, '*.py')))


class CollectionDocsTest(unittest.TestCase):
    def test_ansible_doc_renders_every_module(self):
        env = dict(os.environ, ANSIBLE_COLLECTIONS_PATH=os.path.join(OPTIONS.source, 'ansible'), ANSIBLE_NOCOLOR='1')
        names = modules()
        self.assertEqual(names, ['backup', 'command', 'config', 'facts', 'restore', 'table'])
        for name in names:
            with self.subTest(module=name):
                done = subprocess.run(['ansible-doc', 'kvx.kvx907.' + name], env=env, capture_output=True,
                                      text=True, timeout=120)
                self.assertEqual(done.returncode, 0, done.stderr)
                for heading in ('OPTIONS', 'ATTRIBUTES:', 'EXAMPLES:', 'RETURN VALUES:', '- lan', '- kvxctl'):
                    self.assertIn(heading, done.stdout)
                self.assertNotIn('WARNING', done.stderr)

    def test_modules_share_the_attributes_and_name_their_related_modules(self):
        docs = module_docs()
        self.assertEqual(sorted(docs), ['kvx.kvx907.' + n for n in modules()])
        for name, entry in sorted(docs.items()):
            with self.subTest(module=name):
                attributes = entry['doc']['attributes']
                self.assertEqual(attributes['platform']['platforms'], 'kvx907')
                self.assertEqual(attributes['action_group']['membership'], ['kvx.kvx907.all'])
                for mode in ('check_mode', 'diff_mode'):
                    # The fragment's meaning with the module's own support and details.
                    self.assertIn(attributes[mode]['support'], ('full', 'partial', 'none'))
                    self.assertTrue(attributes[mode]['description'].startswith(('Can run', 'Returns')))
                    self.assertTrue(attributes[mode]['details'])
                self.assertEqual('facts' in attributes, name == 'kvx.kvx907.facts')
                # The action attribute says the work runs in the controller: so it does when the plugin is there.
                plugin = os.path.join(OPTIONS.source, 'ansible', COLLECTION, 'plugins', 'action',
                                      name.split('.')[-1] + '.py')
                self.assertEqual(attributes.get('action', {}).get('support'),
                                 'full' if os.path.exists(plugin) else None)
                for seen in entry['doc']['seealso']:
                    self.assertIn(seen['module'], docs)
                    self.assertNotEqual(seen['module'], name)
        related = [('backup', 'restore'), ('facts', 'config'), ('facts', 'table'), ('config', 'table'),
                   ('command', 'config'), ('command', 'table')]
        for one, other in related:
            with self.subTest(related=(one, other)):
                self.assertIn('kvx.kvx907.' + other, seealso(docs, one))
                if one != 'command':
                    self.assertIn('kvx.kvx907.' + one, seealso(docs, other))

    def test_facts_names_only_areas_that_exist(self):
        fields = subprocess.run([OPTIONS.kvxctl, 'config', 'fields'], capture_output=True, text=True, timeout=60,
                                check=True).stdout
        areas = set(line.split('.')[0] for line in fields.splitlines() if '.' in line.split(' ')[0])
        self.assertIn('router', areas)
        facts = module_docs()['kvx.kvx907.facts']
        text = ' '.join(facts['doc']['options']['areas']['description'])
        # C(router) names an area, C(router.nat) a field of one.
        named = re.findall(r'C\(([\w.-]+)\)', text)
        named_areas = [n.split('.')[0] for n in named]
        named_areas += re.findall(r'areas: \[(\w[\w-]*)\]', facts['examples'])
        self.assertGreater(len(named_areas), 2, text)
        self.assertEqual([a for a in named_areas if a not in areas], [], sorted(areas))

    def test_examples_run_from_the_source_tree(self):
        # As the README has it: in ansible/examples, with no collection path of the user's own, ansible-doc finds
        # the collection (the folder's ansible.cfg) and both inventories point into the source tree: kvxctl where
        # scripts/run.sh builds it, the configuration files the sample ones.
        examples = os.path.join(OPTIONS.source, 'ansible', 'examples')
        env = dict((k, v) for k, v in os.environ.items() if not k.startswith('ANSIBLE_'))
        env.update(ANSIBLE_NOCOLOR='1', HOME=OPTIONS.work)
        done = subprocess.run(['ansible-doc', 'kvx.kvx907.config'], cwd=examples, env=env, capture_output=True,
                              text=True, timeout=120)
        self.assertEqual(done.returncode, 0, done.stderr)
        self.assertIn('KVX.KVX907.CONFIG', done.stdout)
        expected = [os.path.join(OPTIONS.source, 'build', 'cli', 'kvxctl'),
                    os.path.join(OPTIONS.source, 'resources', 'savedat.ini'),
                    os.path.join(OPTIONS.source, 'resources', 'saveinfo.dat')]
        for inventory in ('inventory.yml', 'sim_inventory.yml'):
            with self.subTest(inventory=inventory):
                done = subprocess.run(['ansible', '-i', inventory, 'kvx', '-o', '-m', 'ansible.builtin.debug', '-a',
                                       'msg={{ [kvx_kvxctl, kvx_config_file, kvx_backup_config] | map("realpath") }}'],
                                      cwd=examples, env=env, capture_output=True, text=True, timeout=120)
                self.assertEqual(done.returncode, 0, done.stdout + done.stderr)
                lines = done.stdout.splitlines()
                self.assertGreater(len(lines), 0, done.stderr)
                for line in lines:
                    paths = json.loads(line.split(' => ', 1)[1])['msg']
                    self.assertEqual(paths, [os.path.realpath(p) for p in expected], line)

    def test_example_playbooks_parse(self):
        examples = os.path.join(OPTIONS.source, 'ansible', 'examples')
        env = dict(os.environ, ANSIBLE_COLLECTIONS_PATH=os.path.join(OPTIONS.source, 'ansible'), ANSIBLE_NOCOLOR='1')
        playbooks = sorted(p for p in glob.glob(os.path.join(examples, '*.yml')) if not p.endswith('inventory.yml'))
        self.assertEqual(len(playbooks), 3)
        for playbook in playbooks:
            with self.subTest(playbook=os.path.basename(playbook)):
                done = subprocess.run(['ansible-playbook', '-i', os.path.join(examples, 'inventory.yml'),
                                       '--syntax-check', playbook], env=env, capture_output=True, text=True,
                                      timeout=120)
                self.assertEqual(done.returncode, 0, done.stdout + done.stderr)

    def test_validate_modules_accepts_the_collection(self):
        home = os.path.join(OPTIONS.work, 'home')
        shutil.rmtree(home, ignore_errors=True)
        os.makedirs(home)
        collection = os.path.join(OPTIONS.source, 'ansible', COLLECTION)
        env = dict(os.environ, HOME=home)
        line = ['ansible-test', 'sanity', '--test', 'validate-modules', '--python', '%d.%d' % python_version()]
        first = subprocess.run(line, cwd=collection, env=env, capture_output=True, text=True, timeout=600)
        if first.returncode != 0:
            # The environment ansible-test wanted to fill from the network: prepare it and run again.
            found = re.search(r'"(/[^"]*/venv/[^"]*)/bin/python"', first.stdout + first.stderr)
            self.assertIsNotNone(found, first.stdout + first.stderr)
            prepare_environment(found.group(1))
            first = subprocess.run(line, cwd=collection, env=env, capture_output=True, text=True, timeout=600)
        self.assertEqual(first.returncode, 0, first.stdout + first.stderr)
        self.assertNotIn('ERROR', first.stdout + first.stderr)


def module_docs():
    """Every module's documentation as ansible-doc --json gives it ("doc", "examples", ...), by its full name."""
    env = dict(os.environ, ANSIBLE_COLLECTIONS_PATH=os.path.join(OPTIONS.source, 'ansible'), ANSIBLE_NOCOLOR='1')
    done = subprocess.run(['ansible-doc', '--json'] + ['kvx.kvx907.' + n for n in modules()], env=env,
                          capture_output=True, text=True, timeout=120)
    if done.returncode != 0:
        raise AssertionError(done.stderr)
    return json.loads(done.stdout)


def seealso(docs, name):
    return [seen['module'] for seen in docs['kvx.kvx907.' + name]['doc'].get('seealso', [])]


def python_version():
    done = subprocess.run([SYSTEM_PYTHON, '-c', 'import sys; print(sys.version_info[0], sys.version_info[1])'],
                          capture_output=True, text=True, check=True)
    return tuple(int(n) for n in done.stdout.split())


def prepare_environment(path):
    shutil.rmtree(path, ignore_errors=True)
    subprocess.run([SYSTEM_PYTHON, '-m', 'venv', '--system-site-packages', '--without-pip', path], check=True)
    for name, text in (('meta.install.json', '[]'), ('meta.yaml.json', 'null'), ('marker.txt', '')):
        with open(os.path.join(path, name), 'w') as out:
            out.write(text)


def main():
    global OPTIONS
    OPTIONS, rest = fleet_program.options('source', 'work', 'kvxctl')
    return fleet_program.run(rest, ['ansible-doc', 'ansible-test'], 'ansible-core', work=OPTIONS.work)


if __name__ == '__main__':
    sys.exit(main())
