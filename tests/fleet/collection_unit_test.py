#!/usr/bin/env python3
# The collection's own unit tests (ansible/ansible_collections/kvx/kvx907/tests/unit), run with pytest as a
# user runs them ("python3 -m pytest" in that folder), by a Python that has both pytest and Ansible: this one,
# else the one ansible-playbook runs with. Nothing is written into the source tree (no byte code, no pytest
# cache). Exit 77 when no such Python is installed (scripts/deps.sh installs python3-pytest and ansible-core).

import argparse
import os
import shutil
import subprocess
import sys

SKIPPED = 77
UNIT = os.path.join('ansible', 'ansible_collections', 'kvx', 'kvx907', 'tests', 'unit')


def interpreters():
    """This Python, then ansible-playbook's (its first line)."""
    found = [sys.executable]
    program = shutil.which('ansible-playbook')
    if program:
        with open(program, 'rb') as script:
            first = script.readline().decode(errors='replace')
        if first.startswith('#!'):
            words = first[2:].split()
            if words and os.path.basename(words[0]) == 'env' and len(words) > 1:
                words = [shutil.which(words[1]) or words[1]]
            if words:
                found.append(words[0])
    return found


def usable(python):
    check = subprocess.run([python, '-c', 'import pytest, ansible.module_utils.basic'], capture_output=True)
    return check.returncode == 0


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('--source', required=True)
    parser.add_argument('--work', required=True)
    options = parser.parse_args()
    python = next((p for p in interpreters() if usable(p)), None)
    if python is None:
        print('no Python with pytest and Ansible (scripts/deps.sh installs python3-pytest and ansible-core); '
              'skipped')
        return SKIPPED
    os.makedirs(options.work, exist_ok=True)
    env = dict(os.environ, PYTHONDONTWRITEBYTECODE='1')
    done = subprocess.run([python, '-m', 'pytest', '-p', 'no:cacheprovider', '-v',
                           '--basetemp', os.path.join(options.work, 'tmp')],
                          cwd=os.path.join(options.source, UNIT), env=env)
    return done.returncode


if __name__ == '__main__':
    sys.exit(main())
