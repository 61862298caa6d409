#!/usr/bin/env python3
"""Names the cases that skipped themselves (GTEST_SKIP) in a run of the suite, with their reasons.

CTest shows a group of cases only when it fails, so a case that skipped itself inside a passing group
would go unseen. Each group writes GoogleTest's XML report into the results folder
(cmake/test_groups.py); scripts/test and scripts/test-threads call this after CTest.

    test_report.py RESULTS_DIR
"""

import glob
import os
import sys
import xml.etree.ElementTree as ElementTree


def skipped_cases(results_dir):
    """(case, reason) pairs of every report in the folder, in the order of the reports' names."""
    skipped = []
    for path in sorted(glob.glob(os.path.join(results_dir, "*.xml"))):
        try:
            root = ElementTree.parse(path).getroot()
        except (ElementTree.ParseError, OSError) as error:
            print(f"test_report: cannot read {path}: {error}", file=sys.stderr)
            continue
        for case in root.iter("testcase"):
            mark = case.find("skipped")
            if case.get("result") != "skipped" and mark is None:
                continue
            reason = (mark.get("message") or mark.text or "") if mark is not None else ""
            reason = " ".join(reason.split())
            skipped.append((f"{case.get('classname')}.{case.get('name')}", reason or "no reason given"))
    return skipped


def main():
    if len(sys.argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    skipped = skipped_cases(sys.argv[1])
    if not skipped:
        print("test_report: no case skipped itself")
        return 0
    print(f"test_report: {len(skipped)} case(s) skipped themselves:")
    for name, reason in skipped:
        print(f"  {name}: {reason}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
