# -*- coding: utf-8 -*-
# What a table task changed: kvxctl config table NAME --ensure plans, sends and commits in one session; here
# its listings and commands are read back into entries, for the task's result and diff.
#
# kvxctl lists a table as the table window's box shows it: one line per entry, the entry number first, then
# the values of the add command in its argument order ("NAME add N VALUES..." is listed as "N VALUES...").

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


def entry_number(entry):
    number = entry.get('number')
    if isinstance(number, bool):
        return None
    if isinstance(number, int):
        return number
    if isinstance(number, str) and number.strip().isdigit():
        return int(number)
    return None


def applied(entries, commands, table):
    """{number: [words]} once the table commands ("NAME del N", "NAME add N VALUES...") have run on entries."""
    after = dict(entries)
    for command in commands:
        words = command.split()
        if len(words) < 3 or words[0] != table or not words[2].isdigit():
            continue
        if words[1] == 'del':
            after.pop(int(words[2]), None)
        elif words[1] == 'add':
            after[int(words[2])] = words[3:]
    return after


def touched_entries(before, after):
    """before/after of the entries that differ, keyed by number, each as its listing's words."""
    keys = sorted(n for n in set(before) | set(after) if before.get(n) != after.get(n))
    return dict(before=dict((str(n), ' '.join(before[n])) for n in keys if n in before),
                after=dict((str(n), ' '.join(after[n])) for n in keys if n in after))
