#!/usr/bin/env python3
# The table module's reading of kvxctl's table results, without a device: listings by entry number, the table
# once a run's commands have gone through (check mode), and the entries a run touched (its diff).

import os
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'ansible',
                                'ansible_collections', 'kvx', 'kvx907', 'plugins', 'module_utils'))

from table_plan import applied, entry_number, listed_entries, touched_entries  # noqa: E402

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

    def test_entry_numbers(self):
        for entry, number in ((dict(number=3), 3), (dict(number='07'), 7), (dict(number=True), None),
                              (dict(number='x1'), None), (dict(address='10.0.0.1'), None)):
            with self.subTest(entry=entry):
                self.assertEqual(entry_number(entry), number)

    def test_commands_applied_in_order(self):
        cases = [
            ('nothing sent', [], [1, 12]),
            ('an add', ['host add 3 192.168.0.40 camera'], [1, 3, 12]),
            ('a delete, then an add under the number', ['host del 1', 'host add 1 192.168.0.30 printer'], [1, 12]),
            ('other tables and other commands are not this table',
             ['nat del 1', 'action_mode select bband', 'savedata'], [1, 12]),
        ]
        for name, commands, numbers in cases:
            with self.subTest(name):
                self.assertEqual(sorted(applied(listed_entries(LISTING), commands, 'host')), numbers)
        moved = applied(listed_entries(LISTING), ['host del 1', 'host add 1 192.168.0.30 printer'], 'host')
        self.assertEqual(moved[1], ['192.168.0.30', 'printer'])

    def test_diff_shows_only_touched_entries(self):
        before = listed_entries(LISTING)
        after = applied(before, ['host del 1', 'host add 1 192.168.0.30 printer', 'host del 12',
                                 'host add 3 192.168.0.40 camera'], 'host')
        self.assertEqual(touched_entries(before, after),
                         dict(before={'1': '192.168.0.20 printer', '12': '192.168.0.21 nas'},
                              after={'1': '192.168.0.30 printer', '3': '192.168.0.40 camera'}))
        self.assertEqual(touched_entries(before, before), dict(before={}, after={}))


if __name__ == '__main__':
    unittest.main()
