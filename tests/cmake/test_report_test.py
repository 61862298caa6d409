#!/usr/bin/python3
"""What cmake/test_report.py makes of a results folder: a case that skipped itself (in a group's
GoogleTest report) or a test CTest counted as skipped (in CTest's own report) is named with its reason
and fails the run under --fail-on-skip only; a report that cannot be read is named and fails the run
under --fail-on-skip, since the skips it held are unknown.

    test_report_test.py PATH_OF_TEST_REPORT_PY
"""

import os
import subprocess
import sys
import tempfile
import unittest

SCRIPT = None

PASSED_GROUP = """<?xml version="1.0" encoding="UTF-8"?>
<testsuites tests="1" failures="0" disabled="0" errors="0" time="0.1" name="AllTests">
  <testsuite name="Alpha" tests="1" failures="0" disabled="0" skipped="0" errors="0" time="0.1">
    <testcase name="One" status="run" result="completed" time="0.1" classname="Alpha" />
  </testsuite>
</testsuites>
"""

SKIPPED_CASE = """<?xml version="1.0" encoding="UTF-8"?>
<testsuites tests="2" failures="0" disabled="0" errors="0" time="0.1" name="AllTests">
  <testsuite name="Beta" tests="2" failures="0" disabled="0" skipped="1" errors="0" time="0.1">
    <testcase name="Two" status="run" result="completed" time="0.1" classname="Beta" />
    <testcase name="Three" status="run" result="skipped" time="0" classname="Beta">
      <skipped message="Beta.cpp:9&#x0A;no peer on this machine"><![CDATA[Beta.cpp:9
no peer on this machine]]></skipped>
    </testcase>
  </testsuite>
</testsuites>
"""

CTEST_SKIPPED_TEST = """<?xml version="1.0" encoding="UTF-8"?>
<testsuite name="Linux" tests="2" failures="0" disabled="0" skipped="1" hostname="" time="1">
  <testcase name="test_a: Alpha" classname="test_a: Alpha" time="0.1" status="run">
    <system-out>[  PASSED  ] 1 test.</system-out>
  </testcase>
  <testcase name="test_wm: Panels" classname="test_wm: Panels" time="0.1" status="notrun">
    <skipped message="SKIP_RETURN_CODE=77"/>
    <system-out>starting
skipped: Xvfb and openbox are needed</system-out>
  </testcase>
</testsuite>
"""

# A group's report cut short, as a program that ended while writing it leaves it.
CUT_SHORT = """<?xml version="1.0" encoding="UTF-8"?>
<testsuites tests="2" failures="0" disabled="0" errors="0" time="0.1" name="AllTests">
  <testsuite name="Gamma" tests="2" failures="0" disabled="0" skipped="1" errors="0" time="0.1">
    <testcase name="Four" status="run" result="skipped" time="0" classname="Ga"""


class TestReportScript(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory(prefix="test-report-")
        self.addCleanup(self.folder.cleanup)

    def results(self, reports):
        """A new results folder holding the reports, {file name: text}."""
        folder = tempfile.mkdtemp(dir=self.folder.name)
        for name, text in reports.items():
            with open(os.path.join(folder, name), "w", encoding="utf-8") as file:
                file.write(text)
        return folder

    def report(self, results, fail_on_skip):
        """The script's exit status and all it printed."""
        run = subprocess.run([sys.executable, SCRIPT, *(["--fail-on-skip"] if fail_on_skip else []), results],
                             capture_output=True, text=True, timeout=60)
        return run.returncode, run.stdout + run.stderr

    def test_a_skip_is_named_and_fails_only_under_fail_on_skip(self):
        for name, reports, named in [
            ("a case that skipped itself", {"test_b-1.xml": SKIPPED_CASE}, "Beta.Three: Beta.cpp:9 no peer"),
            ("a test CTest counted as skipped", {"ctest.xml": CTEST_SKIPPED_TEST},
             "test_wm: Panels: skipped: Xvfb and openbox are needed"),
        ]:
            with self.subTest(name):
                results = self.results({"test_a-1.xml": PASSED_GROUP, **reports})
                for fail_on_skip in (False, True):
                    status, printed = self.report(results, fail_on_skip)
                    self.assertEqual(status, 1 if fail_on_skip else 0, printed)
                    self.assertIn(named, printed)

    def test_a_run_without_skips_passes_under_fail_on_skip(self):
        status, printed = self.report(self.results({"test_a-1.xml": PASSED_GROUP}), True)
        self.assertEqual(status, 0, printed)
        self.assertIn("no case skipped itself", printed)

    def test_an_unreadable_report_is_named_and_fails_under_fail_on_skip(self):
        for name, text in [("cut short", CUT_SHORT), ("empty", "")]:
            with self.subTest(name):
                results = self.results({"test_a-1.xml": PASSED_GROUP, "test_c-1.xml": text})
                unreadable = os.path.join(results, "test_c-1.xml")
                status, printed = self.report(results, True)
                self.assertEqual(status, 1, printed)
                self.assertIn(unreadable, printed)
                status, printed = self.report(results, False)
                self.assertEqual(status, 0, printed)
                self.assertIn(unreadable, printed)


if __name__ == "__main__":
    SCRIPT = sys.argv.pop(1)
    unittest.main()
