#!/usr/bin/env python3
# The table module's plan, without a device: which entries a task adds and deletes, given the device's listing
# and the add commands kvxctl formed.

import os
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'ansible',
                                'ansible_collections', 'kvx', 'kvx907', 'plugins', 'module_utils'))

from table_plan import TablePlan, add_words, entry_number, formed_values, listed_entries  # noqa: E402

LISTING = [
    'No. address         host-name',
    '  1 192.168.0.20    printer',
    '',
    ' 12 192.168.0.21    nas',
]


class TablePlanTest(unittest.TestCase):
    def test_listing_lines_by_entry_number(self):
        self.assertEqual(listed_entries(LISTING), {1: ['192.168.0.20', 'printer'], 12: ['192.168.0.21', 'nas']})
        self.assertEqual(listed_entries([]), {})

    def test_entry_numbers_and_add_words(self):
        cases = [
            (dict(number=3, address='10.0.0.1', **{'host-name': 'a'}), 3,
             ['add', 'number=3', 'address=10.0.0.1', 'host-name=a']),
            (dict(number='07'), 7, ['add', 'number=7']),
            (dict(number=True), None, None),
            (dict(number='x1'), None, None),
            (dict(address='10.0.0.1'), None, None),
        ]
        for entry, number, words in cases:
            with self.subTest(entry=entry):
                self.assertEqual(entry_number(entry), number)
                self.assertEqual(add_words(entry), words)

    def test_formed_values_belong_to_the_table_and_number(self):
        self.assertEqual(formed_values('host add 1 10.0.0.1 nas', 'host', 1), ['10.0.0.1', 'nas'])
        for command, table, number in (('nat add 1 x', 'host', 1), ('host add 2 x', 'host', 1),
                                       ('host del 1', 'host', 1), ('', 'host', 1)):
            self.assertIsNone(formed_values(command, table, number), command)

    def test_plans(self):
        printer = (1, ['192.168.0.20', 'printer'])
        moved = (1, ['192.168.0.30', 'printer'])
        camera = (3, ['192.168.0.40', 'camera'])
        cases = [
            # name, entries wanted present, numbers wanted absent, purge, actions, numbers after
            ('held already', [printer], [], False, [], [1, 12]),
            ('missing is added', [camera], [], False, [['add', 'n3']], [1, 3, 12]),
            ('other values are replaced', [moved], [], False, [['delete', '1'], ['add', 'n1']], [1, 12]),
            ('absent deletes what is held', [], [12, 5], False, [['delete', '12']], [1]),
            ('purge deletes the rest', [printer, camera], [], True, [['delete', '12'], ['add', 'n3']], [1, 3]),
            ('purge of nothing empties', [], [], True, [['delete', '1'], ['delete', '12']], []),
            ('absent and purge delete once', [], [12], True, [['delete', '12'], ['delete', '1']], []),
        ]
        for name, present, absent, purge, actions, after in cases:
            with self.subTest(name):
                plan = TablePlan(LISTING)
                for number, values in present:
                    plan.want_present(number, values, ['add', 'n%d' % number])
                for number in absent:
                    plan.want_absent(number)
                if purge:
                    plan.purge_except([n for n, _ in present] + absent)
                self.assertEqual(plan.actions(), actions)
                self.assertEqual(sorted(plan.predicted()), after)

    def test_diff_shows_only_touched_entries(self):
        plan = TablePlan(LISTING)
        plan.want_present(1, ['192.168.0.30', 'printer'], ['add', 'n1'])
        plan.want_present(12, ['192.168.0.21', 'nas'], ['add', 'n12'])
        self.assertEqual(plan.diff(plan.predicted()),
                         dict(before={'1': '192.168.0.20 printer'}, after={'1': '192.168.0.30 printer'}))


if __name__ == '__main__':
    unittest.main()
