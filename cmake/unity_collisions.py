#!/usr/bin/env python3
"""Prints the unity batches of a target's units, one unit per line after its batch's number: units
that share no file-local name (in an anonymous namespace, or static) nor a macro they define are put
together, up to SIZE in a batch; a unit that fits nowhere is compiled on its own and not printed.

A unity batch compiles several units as one, so two file-local helpers of the same name in one batch
no longer compile. The reading is by line and convention (clang-format's layout: file-local names at
the start of a line inside `namespace {`); a collision it misses shows as a compile error of the unity
build, and the helper can then be given a name of its own.

Usage: unity_collisions.py --groups SIZE UNITS..."""
import re
import sys

DECLARATION_HEAD = re.compile(r'[(={\[;]')
TYPE_NAME = re.compile(r'^(?:struct|class|union|enum(?:\s+class)?)\s+(\w+)')
ALIAS_NAME = re.compile(r'^using\s+(\w+)\s*=')
NOT_A_NAME = {'const', 'constexpr', 'std', 'operator', 'return', 'public', 'protected', 'private'}
# A macro called at the start of a line (TEST(...), INSTANTIATE_TEST_SUITE_P(...)) names nothing of
# its own: what it defines is unique by its arguments.
MACRO_CALL = re.compile(r'^[A-Z][A-Z0-9_]*\s*\(')
MACRO_DEFINITION = re.compile(r'^#\s*define\s+(\w+)')
# The enumerators of a plain enum are names of the enclosing scope too.
PLAIN_ENUM = re.compile(r'^enum(?!\s+class)\b[^;]*\{\s*$')
ENUMERATOR = re.compile(r'^\s+(\w+)')


def file_local_names(path):
    names = set()
    in_anonymous = False
    in_plain_enum = False
    with open(path, encoding='utf-8', errors='replace') as source:
        for line in source:
            if in_plain_enum:
                enumerator = ENUMERATOR.match(line)
                if enumerator:
                    names.add(enumerator.group(1))
                in_plain_enum = not line.startswith('}')
                continue
            macro = MACRO_DEFINITION.match(line)
            if macro:
                names.add('#' + macro.group(1))
                continue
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
            if MACRO_CALL.match(line):
                continue
            in_plain_enum = bool(PLAIN_ENUM.match(line))
            match = TYPE_NAME.match(line) or ALIAS_NAME.match(line)
            if match:
                names.add(match.group(1))
                continue
            words = re.findall(r'\w+', DECLARATION_HEAD.split(line, 1)[0])
            if words and words[-1] not in NOT_A_NAME:
                names.add(words[-1])
    return names


def print_groups(units, size):
    """First fit: each unit joins the first batch that has room and none of its names."""
    batches = []
    for unit in sorted(units):
        names = file_local_names(unit)
        for batch in batches:
            if len(batch['units']) < size and not names & batch['names']:
                batch['units'].append(unit)
                batch['names'] |= names
                break
        else:
            batches.append({'units': [unit], 'names': set(names)})
    for number, batch in enumerate(batches):
        if len(batch['units']) > 1:
            for unit in batch['units']:
                print(number, unit)


if __name__ == '__main__':
    if sys.argv[1:2] != ['--groups']:
        sys.exit(__doc__)
    print_groups([unit for unit in sys.argv[3:] if unit.endswith('.cpp')], int(sys.argv[2]))
