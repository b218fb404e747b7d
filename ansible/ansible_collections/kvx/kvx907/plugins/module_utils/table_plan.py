# -*- coding: utf-8 -*-
# What a table task has to do: which entries to add and which to delete, found by comparing the device's table
# with the entries the task names.
#
# kvxctl lists a table as the table window's box shows it: one line per entry, the entry number first, then
# the values of the add command in its argument order. kvxctl also forms the add command of an entry (with
# the window's checks) without sending it (--dry-run), so an entry is present when its line holds exactly
# the words of that command after "NAME add". An entry whose number is in use with other values is deleted and
# added again: the device refuses an add while its number is taken.

from __future__ import absolute_import, division, print_function

__metaclass__ = type


def listed_entries(lines):
    """{number: [words]} of a table listing; header and blank lines hold no number and are left out."""
    entries = {}
    for line in lines:
        words = line.split()
        if words and words[0].isdigit():
            entries[int(words[0])] = words[1:]
    return entries


def add_words(entry):
    """The kvxctl words of an entry: add number=N FIELD=VALUE..., or None when an entry has no number."""
    number = entry_number(entry)
    if number is None:
        return None
    words = ['add', 'number=%d' % number]
    for name in sorted(entry):
        if name != 'number':
            words.append('%s=%s' % (name, entry[name]))
    return words


def entry_number(entry):
    number = entry.get('number')
    if isinstance(number, bool):
        return None
    if isinstance(number, int):
        return number
    if isinstance(number, str) and number.strip().isdigit():
        return int(number)
    return None


def formed_values(command, table, number):
    """The values of an add command as kvxctl formed it ("host add 1 10.0.0.1 nas" gives the last two)."""
    words = command.split()
    if len(words) < 3 or words[0] != table or words[1] != 'add' or words[2] != str(number):
        return None
    return words[3:]


class TablePlan(object):
    """The actions a table task needs, in order: deletions first, then additions."""

    def __init__(self, listing):
        self.listing = listed_entries(listing)
        self.deletions = []
        self.additions = []
        self.added_values = {}

    def want_present(self, number, values, words):
        """An entry that should hold `values`: added when missing, replaced when its number holds others."""
        held = self.listing.get(number)
        if held == values:
            return
        if held is not None:
            self.deletions.append(number)
        self.additions.append(words)
        self.added_values[number] = values

    def want_absent(self, number):
        if number in self.listing and number not in self.deletions:
            self.deletions.append(number)

    def purge_except(self, numbers):
        for number in sorted(self.listing):
            if number not in numbers:
                self.want_absent(number)

    def actions(self):
        """kvxctl config table action words, one list per run."""
        return [['delete', str(n)] for n in self.deletions] + self.additions

    def predicted(self):
        """{number: [words]} of the table once the plan has run (for check mode)."""
        after = dict((n, v) for n, v in self.listing.items() if n not in self.deletions)
        after.update(self.added_values)
        return after

    def diff(self, after):
        """before/after of the entries the plan deletes or adds, keyed by number, each as its listing's words."""
        keys = sorted(set(self.deletions) | set(self.added_values))
        return dict(before=dict((str(n), ' '.join(self.listing[n])) for n in keys if n in self.listing),
                    after=dict((str(n), ' '.join(after[n])) for n in keys if n in after))
