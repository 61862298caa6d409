#!/usr/bin/env python3
"""Prints, one per line, the units of a target that must stay out of its unity batches: of the units
that define the same file-local name (in an anonymous namespace, or static), all but the first.

A unity batch compiles several units as one, so two file-local helpers of the same name in one batch
no longer compile. The reading is by line and convention (clang-format's layout: file-local names at
the start of a line inside `namespace {`); a collision it misses shows as a compile error of the unity
build, and the unit can then be named in SKIP_UNITY_BUILD_INCLUSION by hand."""
import collections
import re
import sys

DECLARATION_HEAD = re.compile(r'[(={\[;]')
TYPE_NAME = re.compile(r'^(?:struct|class|union|enum(?:\s+class)?)\s+(\w+)')
ALIAS_NAME = re.compile(r'^using\s+(\w+)\s*=')
NOT_A_NAME = {'const', 'constexpr', 'std', 'operator', 'return'}


def file_local_names(path):
    names = set()
    in_anonymous = False
    with open(path, encoding='utf-8', errors='replace') as source:
        for line in source:
            if line.startswith('namespace {'):
                in_anonymous = True
                continue
            if in_anonymous and re.match(r'^}\s*//\s*namespace', line):
                in_anonymous = False
                continue
            if not (in_anonymous or line.startswith('static ')):
                continue
            if not line or line[0].isspace() or line.startswith(('//', '#', 'template')):
                continue
            match = TYPE_NAME.match(line) or ALIAS_NAME.match(line)
            if match:
                names.add(match.group(1))
                continue
            words = re.findall(r'\w+', DECLARATION_HEAD.split(line, 1)[0])
            if words and words[-1] not in NOT_A_NAME:
                names.add(words[-1])
    return names


def main(units):
    owners = collections.defaultdict(list)
    for unit in units:
        for name in file_local_names(unit):
            owners[name].append(unit)
    left_out = set()
    for holders in owners.values():
        left_out.update(sorted(holders)[1:])
    for unit in sorted(left_out):
        print(unit)


if __name__ == '__main__':
    main([unit for unit in sys.argv[1:] if unit.endswith('.cpp')])
