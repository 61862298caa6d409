#!/usr/bin/env python3
"""Writes the CTest tests of one GoogleTest program: its cases in groups, each group one process.

A sanitized test program takes about a second to start and end, far more than most cases need, so
one process per case spent most of the suite's time in the loader and the leak check. The cases are
grouped by their test suite, in the program's order: a group takes whole suites until it holds
`--cases` cases, and a suite larger than that is cut into groups of that size. A group is named
after the program and its suites, so `ctest -R <suite>` still finds a suite's cases.

Each group writes GoogleTest's XML report into the results folder, named after the program and
the group's number, so that cmake/test_report.py can tell which cases skipped themselves (a group
that passes shows no output of its own).

Run by CTest (through the include file that tests/CMakeLists.txt writes) whenever the program is
newer than the file this writes. A program whose listing fails, or lists no case, gets no groups:
this ends with an error, and the include file then adds a test that fails.

    test_groups.py --executable EXE --target NAME --cases N --case-timeout S --working-dir DIR
                   --results-dir DIR --list-variable VAR [--serial SUITE]... [--locked SUITE]...
                   [--resource-lock NAME]... --output FILE
"""

import argparse
import os
import subprocess
import sys


def listed_cases(executable, working_dir):
    """(suite, case) pairs in the program's order, from --gtest_list_tests."""
    environment = dict(os.environ)
    # Listing runs no test: leaks of the start-up are not looked for here.
    environment["ASAN_OPTIONS"] = "detect_leaks=0"
    environment.setdefault("QT_QPA_PLATFORM", "offscreen")
    listing = subprocess.run([executable, "--gtest_list_tests"], cwd=working_dir, env=environment,
                             capture_output=True, text=True, timeout=120, check=True).stdout
    cases = []
    suite = None
    for line in listing.splitlines():
        if not line.strip() or line.startswith("Running main()"):
            continue
        name = line.split("#", 1)[0].rstrip()
        if not line.startswith(" "):
            suite = name.rstrip(".")
        elif suite is not None:
            cases.append((suite, name.strip()))
    return cases


def grouped(cases, per_group, alone=()):
    """Lists of (suite, case) pairs: whole suites together up to per_group cases, larger ones cut;
    the suites `alone` share a group with no other suite."""
    suites = []
    for suite, case in cases:
        if not suites or suites[-1][0] != suite:
            suites.append((suite, []))
        suites[-1][1].append(case)
    groups = []
    current = []
    for suite, names in suites:
        if len(names) > per_group or suite in alone:
            if current:
                groups.append(current)
                current = []
            for start in range(0, len(names), per_group):
                groups.append([(suite, name) for name in names[start:start + per_group]])
            continue
        if current and len(current) + len(names) > per_group:
            groups.append(current)
            current = []
        current.extend((suite, name) for name in names)
    if current:
        groups.append(current)
    return groups


def group_name(target, group, all_cases):
    suites = list(dict.fromkeys(suite for suite, _ in group))
    name = target + ": " + " ".join(suites)
    whole = sum(1 for suite, _ in all_cases if suite == suites[0])
    if len(suites) == 1 and len(group) < whole:
        name += " (from " + group[0][1] + ")"
    return name


def group_filter(group, all_cases):
    """A filter of whole suites where the group holds them whole, else of the cases themselves."""
    patterns = []
    for suite in dict.fromkeys(suite for suite, _ in group):
        mine = [case for s, case in group if s == suite]
        whole = [case for s, case in all_cases if s == suite]
        patterns += [suite + ".*"] if mine == whole else [suite + "." + case for case in mine]
    return ":".join(patterns)


def group_timeout(case_timeout, cases):
    # A case's own bound for each case, up to three of them: a group that hangs still ends in time
    # for the rest of the run.
    return case_timeout * min(cases, 3)


def bracketed(text):
    return "[==[" + text + "]==]"


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--executable", required=True)
    parser.add_argument("--target", required=True)
    parser.add_argument("--cases", type=int, required=True)
    parser.add_argument("--case-timeout", type=int, required=True)
    parser.add_argument("--working-dir", required=True)
    parser.add_argument("--results-dir", required=True)
    parser.add_argument("--list-variable", required=True)
    parser.add_argument("--serial", action="append", default=[],
                        help="a suite that runs in groups of its own with no other test beside them")
    parser.add_argument("--locked", action="append", default=[],
                        help="a suite whose groups never run beside each other (other tests may)")
    parser.add_argument("--resource-lock", action="append", default=[],
                        help="a lock every group of the program holds")
    parser.add_argument("--output", required=True)
    arguments = parser.parse_args()

    try:
        cases = listed_cases(arguments.executable, arguments.working_dir)
    except (subprocess.SubprocessError, OSError) as error:
        print(f"test_groups: cannot list the cases of {arguments.executable}: {error}", file=sys.stderr)
        return 1
    if not cases:
        print(f"test_groups: {arguments.executable} lists no case", file=sys.stderr)
        return 1
    lines = []
    names = []
    for number, group in enumerate(grouped(cases, arguments.cases, arguments.serial), start=1):
        name = group_name(arguments.target, group, cases)
        names.append(name)
        report = os.path.join(arguments.results_dir, f"{arguments.target}-{number}.xml")
        lines.append(f"add_test({bracketed(name)} {bracketed(arguments.executable)} "
                     f"{bracketed('--gtest_filter=' + group_filter(group, cases))} "
                     f"{bracketed('--gtest_output=xml:' + report)})")
        locks = arguments.resource_lock + [arguments.target + "." + suite for suite in
                                           dict.fromkeys(suite for suite, _ in group) if suite in arguments.locked]
        lines.append(f"set_tests_properties({bracketed(name)} PROPERTIES WORKING_DIRECTORY "
                     f"{bracketed(arguments.working_dir)} TIMEOUT {group_timeout(arguments.case_timeout, len(group))}"
                     f"{' RUN_SERIAL TRUE' if group[0][0] in arguments.serial else ''}"
                     f"{' RESOURCE_LOCK ' + bracketed(';'.join(locks)) if locks else ''})")
    lines.append(f"set({arguments.list_variable} " + " ".join(bracketed(n) for n in names) + ")")
    temporary = arguments.output + ".tmp"
    with open(temporary, "w", encoding="utf-8") as file:
        file.write("\n".join(lines) + "\n")
    os.replace(temporary, arguments.output)
    return 0


if __name__ == "__main__":
    sys.exit(main())
