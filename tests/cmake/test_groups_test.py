#!/usr/bin/python3
"""What cmake/test_groups.py writes for a test program's listing, run against stand-in programs that
print a listing as GoogleTest does: a program whose listing yields no case gets no groups and fails
(its include file then adds a failing test), one that lists cases gets a group of them with its
filter and its report.

    test_groups_test.py PATH_OF_TEST_GROUPS_PY
"""

import os
import stat
import subprocess
import sys
import tempfile
import unittest

SCRIPT = None


class TestGroupsScript(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory(prefix="test-groups-")
        self.addCleanup(self.folder.cleanup)

    def program(self, listing, status=0):
        """A stand-in test program that prints `listing` for --gtest_list_tests and ends with `status`."""
        path = os.path.join(self.folder.name, "fake_tests")
        listing_file = path + ".listing"
        with open(listing_file, "w", encoding="utf-8") as file:
            file.write(listing)
        with open(path, "w", encoding="utf-8") as file:
            file.write(f"#!/bin/sh\ncat '{listing_file}'\nexit {status}\n")
        os.chmod(path, os.stat(path).st_mode | stat.S_IXUSR)
        return path

    def groups(self, program, cases=8, options=()):
        """The script's exit status and what it wrote (None when it wrote nothing)."""
        output = os.path.join(self.folder.name, "groups.cmake")
        if os.path.exists(output):
            os.remove(output)
        status = subprocess.run(
            [sys.executable, SCRIPT, "--executable", program, "--target", "fake_tests", "--cases", str(cases),
             "--case-timeout", "300", "--working-dir", self.folder.name, "--results-dir", "/results",
             "--list-variable", "fake_tests_TESTS", *options, "--output", output],
            capture_output=True, text=True, timeout=60).returncode
        if not os.path.exists(output):
            return status, None
        with open(output, encoding="utf-8") as file:
            return status, file.read()

    def test_a_program_without_cases_gets_no_groups_and_fails(self):
        for name, listing, status in [
            ("empty listing", "", 0),
            ("only the test main's banner", "Running main() from gmock_main.cc\n", 0),
            ("a listing that fails", "Alpha.\n  One\n", 1),
        ]:
            with self.subTest(name):
                written_status, written = self.groups(self.program(listing, status))
                self.assertNotEqual(written_status, 0)
                self.assertIsNone(written)

    def test_listed_cases_are_grouped_with_their_filter_and_report(self):
        program = self.program("Running main() from gmock_main.cc\n"
                               "Alpha.\n  One\n  Two\n"
                               "Beta/Numbers.  # TypeParam = int\n  Three/0  # GetParam() = 1\n")
        status, written = self.groups(program)
        self.assertEqual(status, 0)
        self.assertEqual(written.splitlines(), [
            f"add_test([==[fake_tests: Alpha Beta/Numbers]==] [==[{program}]==] "
            "[==[--gtest_filter=Alpha.*:Beta/Numbers.*]==] "
            "[==[--gtest_output=xml:/results/fake_tests-1.xml]==])",
            "set_tests_properties([==[fake_tests: Alpha Beta/Numbers]==] PROPERTIES WORKING_DIRECTORY "
            f"[==[{self.folder.name}]==] TIMEOUT 900)",
            "set(fake_tests_TESTS [==[fake_tests: Alpha Beta/Numbers]==])",
        ])

    def test_the_groups_of_a_locked_suite_share_a_lock_of_their_own_beside_the_programs(self):
        program = self.program("Alpha.\n  One\n  Two\n  Three\nBeta.\n  Four\n")
        status, written = self.groups(program, cases=2,
                                      options=["--locked", "Alpha", "--resource-lock", "printer"])
        self.assertEqual(status, 0)
        locks = {line.split("]==]", 1)[0].split("[==[", 1)[1]: line.split("RESOURCE_LOCK ", 1)[1]
                 for line in written.splitlines() if line.startswith("set_tests_properties")}
        self.assertEqual(locks, {
            "fake_tests: Alpha (from One)": "[==[printer;fake_tests.Alpha]==])",
            "fake_tests: Alpha (from Three)": "[==[printer;fake_tests.Alpha]==])",
            "fake_tests: Beta": "[==[printer]==])",
        })


if __name__ == "__main__":
    SCRIPT = sys.argv.pop(1)
    unittest.main()
