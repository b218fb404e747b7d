# The frame of the fleet label's test programs: their options, a skip (exit 77) when a program their tests
# run is not installed, and unittest's run of the tests with the arguments left over.

import argparse
import os
import shutil
import sys
import unittest

SKIPPED = 77


def options(*names):
    """The required options --NAME (each a path), and the arguments left for unittest."""
    parser = argparse.ArgumentParser()
    for name in names:
        parser.add_argument('--' + name, required=True)
    return parser.parse_known_args()


def run(rest, programs, package, work=None, failfast=False):
    """Runs the tests of __main__ (exit 0 or 1), or skips them when one of programs is not on the PATH;
    package is the Debian package that brings it. work, when given, is made first."""
    missing = [p for p in programs if shutil.which(p) is None]
    if missing:
        print('%s is not installed (scripts/deps.sh installs %s); skipped' % (missing[0], package))
        return SKIPPED
    if work:
        os.makedirs(work, exist_ok=True)
    program = unittest.main(argv=[sys.argv[0]] + rest, exit=False, verbosity=2, failfast=failfast)
    return 0 if program.result.wasSuccessful() else 1
