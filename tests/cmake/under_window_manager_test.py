#!/usr/bin/python3
"""What tests/support/under_window_manager.py does where Xvfb or openbox is missing from the PATH it
searches: the command is not run, and the wrapper exits with 77 (CTest's skip), telling why; with
KORVANTA_FAIL_ON_SKIP set (CI) it fails instead.

    under_window_manager_test.py PATH_OF_UNDER_WINDOW_MANAGER_PY
"""

import os
import stat
import subprocess
import sys
import tempfile
import unittest

SCRIPT = None
SKIPPED = 77


class UnderWindowManagerScript(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory(prefix="under-wm-test-")
        self.addCleanup(self.folder.cleanup)
        self.marker = os.path.join(self.folder.name, "command-ran")

    def tools(self, names):
        """A folder holding stand-ins of the tools named, which fail if they are ever started."""
        folder = tempfile.mkdtemp(dir=self.folder.name)
        for name in names:
            path = os.path.join(folder, name)
            with open(path, "w", encoding="utf-8") as file:
                file.write("#!/bin/sh\nexit 1\n")
            os.chmod(path, os.stat(path).st_mode | stat.S_IXUSR)
        return folder

    def wrap(self, path, fail_on_skip):
        """The wrapper's exit status and all it printed, run with PATH and a command that leaves a mark."""
        env = {key: value for key, value in os.environ.items() if key != "KORVANTA_FAIL_ON_SKIP"}
        env["PATH"] = path
        if fail_on_skip:
            env["KORVANTA_FAIL_ON_SKIP"] = "1"
        command = [sys.executable, "-c", f"open({self.marker!r}, 'w').close()"]
        run = subprocess.run([sys.executable, SCRIPT, "--", *command], env=env, capture_output=True, text=True,
                             timeout=60)
        return run.returncode, run.stdout + run.stderr

    def test_missing_tools_skip_the_command_or_fail_it_where_nothing_may_be_skipped(self):
        for present in [(), ("Xvfb",), ("openbox",)]:
            path = self.tools(present)
            for fail_on_skip, status in [(False, SKIPPED), (True, 1)]:
                with self.subTest(present=present, fail_on_skip=fail_on_skip):
                    got, printed = self.wrap(path, fail_on_skip)
                    self.assertEqual(got, status, printed)
                    self.assertIn("Xvfb and openbox are needed", printed)
                    self.assertFalse(os.path.exists(self.marker), "the command ran")


if __name__ == "__main__":
    SCRIPT = sys.argv.pop(1)
    unittest.main()
