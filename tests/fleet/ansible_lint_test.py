#!/usr/bin/env python3
# The collection and the example playbooks as ansible-lint judges them: each passes the production profile,
# offline (nothing fetched, no schema refreshed). The examples' "# noqa" lines are what let the git commands
# through: without them the same files are refused, which also shows that the files were read and the
# collection's modules resolved. Exit 77 when ansible-lint is not installed.

import glob
import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import fleet_program  # noqa: E402

OPTIONS = None
LINT_SECONDS = 600


def lint(*paths, cwd=None):
    """Runs ansible-lint on paths (one finding per line, "file:line: rule: text") in cwd, by default the source
    tree; returns its exit code and output. ansible-lint reads the files of a folder it is given as git lists
    them, and only files of the git tree it runs in (or of none)."""
    collections = os.path.join(OPTIONS.source, 'ansible', 'ansible_collections')
    # The folder named ansible_collections itself: ansible-lint's module lookup takes the parent of the
    # path it is given, where Ansible accepts either.
    env = dict(os.environ, ANSIBLE_COLLECTIONS_PATH=collections, ANSIBLE_NOCOLOR='1', NO_COLOR='1',
               XDG_CACHE_HOME=os.path.join(OPTIONS.work, 'cache'), HOME=OPTIONS.work)
    done = subprocess.run(['ansible-lint', '--offline', '--profile', 'production', '--nocolor', '-p'] + list(paths),
                          cwd=cwd or OPTIONS.source, env=env, capture_output=True, text=True, timeout=LINT_SECONDS)
    return done.returncode, done.stdout + done.stderr


# The one finding allowed until it is named: galaxy.yml gives no repository address. Like the package's licence
# and maintainer address, that is for the person the collection is built for to name (the README's packaging
# section says so); any other finding, or another schema finding, fails.
PENDING_OWNER = [('galaxy.yml', 'schema[galaxy]')]


def files_linted(output):
    counted = re.search(r' on (\d+) files\.', output)
    return int(counted.group(1)) if counted else 0


def findings(output):
    """(file name, rule) of every finding."""
    return sorted((os.path.basename(m.group(1)), m.group(2))
                  for m in re.finditer(r'^(\S+\.ya?ml):\d+:\d*:? ?([\w\-\[\]]+):', output, re.MULTILINE))


class AnsibleLintTest(unittest.TestCase):
    maxDiff = None

    def test_collection_passes_the_production_profile(self):
        collection = os.path.join(OPTIONS.source, 'ansible', 'ansible_collections', 'kvx', 'kvx907')
        code, output = lint(collection)
        if findings(output) == PENDING_OWNER:
            self.assertIn("galaxy.yml:1: schema[galaxy]: 'repository' is a required property", output)
        else:
            self.assertEqual(findings(output), [], output)
            self.assertEqual(code, 0, output)
            self.assertIn('Passed with production profile', output)
        modules = glob.glob(os.path.join(collection, 'plugins', 'modules', '*.py'))
        self.assertGreater(files_linted(output), len(modules), output)

    def test_examples_pass_the_production_profile(self):
        examples = os.path.join(OPTIONS.source, 'ansible', 'examples')
        code, output = lint(examples)
        self.assertEqual(findings(output), [], output)
        self.assertEqual(code, 0, output)
        self.assertIn('Passed with production profile', output)
        self.assertGreaterEqual(files_linted(output), len(glob.glob(os.path.join(examples, '*.yml'))), output)
        self.assertNotIn('Unable to resolve', output, 'the modules of kvx.kvx907 are found')

    def test_git_commands_pass_only_by_their_noqa(self):
        # Outside any git tree, as the build tree is git's too (an ignored part of it).
        copy = tempfile.mkdtemp(prefix='kvx-without-noqa-')
        self.addCleanup(shutil.rmtree, copy)
        with open(os.path.join(OPTIONS.source, 'ansible', 'examples', 'nightly_backup.yml')) as source:
            text = source.read()
        self.assertEqual(text.count('# noqa: command-instead-of-module - '), 2, 'each with its reason')
        with open(os.path.join(copy, 'nightly_backup.yml'), 'w') as out:
            out.write(''.join(line for line in text.splitlines(True) if '# noqa' not in line))
        code, output = lint(os.path.join(copy, 'nightly_backup.yml'), cwd=copy)
        self.assertNotEqual(code, 0, output)
        self.assertEqual(findings(output), [('nightly_backup.yml', 'command-instead-of-module')] * 2, output)


def main():
    global OPTIONS
    OPTIONS, rest = fleet_program.options('source', 'work')
    return fleet_program.run(rest, ['ansible-lint'], 'ansible-lint', work=OPTIONS.work)


if __name__ == '__main__':
    sys.exit(main())
