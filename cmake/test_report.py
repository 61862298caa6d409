#!/usr/bin/env python3
"""Names what was skipped in a run of the suite, with the reasons: the cases that skipped themselves
(GTEST_SKIP) and the CTest tests that CTest counted as skipped (a test program's exit code 77). With
--fail-on-skip (CI, whose machine has every tool the suite needs) any skip fails.

CTest shows a group of cases only when it fails, so a case that skipped itself inside a passing group
would go unseen. Each group writes GoogleTest's XML report into the results folder
(cmake/test_groups.py), as do the window manager's tests, and CTest writes its own report there
(--output-junit); scripts/test and scripts/test-threads call this after CTest. A report that cannot be
read is named; with --fail-on-skip it fails too, as what it held is unknown.

    test_report.py [--fail-on-skip] RESULTS_DIR
"""

import argparse
import glob
import os
import sys
import xml.etree.ElementTree as ElementTree


def skip_reason(report, case, mark):
    reason = (mark.get("message") or mark.text or "") if mark is not None else ""
    if report.tag == "testsuite":
        # CTest's report: its message tells only the exit code; the test's last line of output says why.
        output = (case.findtext("system-out") or "").strip().splitlines()
        reason = output[-1] if output else reason
    return " ".join(reason.split()) or "no reason given"


def case_name(report, case):
    # CTest's report names a test by itself (its class name repeats the name).
    if report.tag == "testsuite":
        return case.get("name")
    return f"{case.get('classname')}.{case.get('name')}"


def counted_as_skipped(mark):
    """Whether CTest counted a test it did not run as skipped (an exit code or output that says so,
    or disabled), not as failed (its program missing, a fixture failed), which fails the run anyway."""
    message = mark.get("message") or ""
    return message.startswith("SKIP_") or message == "Disabled"


def skipped_cases(results_dir):
    """(case, reason) pairs of every report in the folder, in the order of the reports' names, and the
    paths of the reports that could not be read."""
    skipped = []
    unreadable = []
    for path in sorted(glob.glob(os.path.join(results_dir, "*.xml"))):
        try:
            report = ElementTree.parse(path).getroot()
        except (ElementTree.ParseError, OSError) as error:
            print(f"test_report: cannot read {path}: {error}", file=sys.stderr)
            unreadable.append(path)
            continue
        for case in report.iter("testcase"):
            mark = case.find("skipped")
            if case.get("result") != "skipped" and mark is None:
                continue
            if report.tag == "testsuite" and not counted_as_skipped(mark):
                continue
            skipped.append((case_name(report, case), skip_reason(report, case, mark)))
    return skipped, unreadable


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--fail-on-skip", action="store_true", help="any skip fails (CI)")
    parser.add_argument("results_dir")
    arguments = parser.parse_args()
    skipped, unreadable = skipped_cases(arguments.results_dir)
    if not skipped:
        print("test_report: no case skipped itself" + (" in the reports read" if unreadable else ""))
    else:
        print(f"test_report: {len(skipped)} case(s) skipped themselves:")
        for name, reason in skipped:
            print(f"  {name}: {reason}")
    if arguments.fail_on_skip and (skipped or unreadable):
        print("test_report: nothing may be skipped here, nor a report go unread (KORVANTA_FAIL_ON_SKIP)",
              file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
