#!/usr/bin/python3
"""How scripts/demo-server starts the stand-in through a wrapper given as --binary: one that runs the
stand-in a moment later in its own place is started and stopped like the stand-in itself, and when a
start fails, nothing it started is left running. One private MariaDB in a state folder of the test's
own serves both cases.

    demo_server_start_test.py PATH_OF_DEMO_SERVER PATH_OF_KORVANTA_DEVSERVER
"""

import os
import shlex
import signal
import socket
import stat
import subprocess
import sys
import tempfile
import time
import unittest

SCRIPT = None
STAND_IN = None


def process_state(pid, started):
    """The state letter of process `pid` begun at `started` (its stat's start time), None once it is gone."""
    try:
        with open(f"/proc/{pid}/stat", encoding="utf-8", errors="replace") as file:
            # After the program's name, which may hold spaces and parentheses: state is field 3 and
            # the start time field 22.
            fields = file.read().rsplit(")", 1)[1].split()
    except FileNotFoundError:
        return None
    return fields[0] if fields[19] == started else None


def running(pid, started):
    """Whether the process runs: a zombie has ended, and the test reaps nothing it does not own."""
    return process_state(pid, started) not in (None, "Z")


def start_time(pid):
    """The start time in process `pid`'s stat, None when there is no such process."""
    try:
        with open(f"/proc/{pid}/stat", encoding="utf-8", errors="replace") as file:
            return file.read().rsplit(")", 1)[1].split()[19]
    except FileNotFoundError:
        return None


def wait_for_file(path, seconds):
    deadline = time.monotonic() + seconds
    while not os.path.exists(path) and time.monotonic() < deadline:
        time.sleep(0.1)
    return os.path.exists(path)


class DemoServerStart(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.TemporaryDirectory(prefix="demo-server-start-")
        cls.addClassCleanup(cls.folder.cleanup)
        cls.state = os.path.join(cls.folder.name, "state")
        cls.info_file = os.path.join(cls.folder.name, "info")
        # Only the first start makes the database; the later ones reuse it.
        cls.fresh = True

    def setUp(self):
        # Where a start went wrong, stop may not find all it left: what the start recorded is ended
        # after it, with its process group.
        self.recorded = []
        self.addCleanup(self.end_leftovers)
        self.addCleanup(self.stop)

    def wrapper(self, name, body):
        """An executable script named `name` holding `body`, which may use $STAND_IN."""
        path = os.path.join(self.folder.name, name)
        with open(path, "w", encoding="utf-8") as file:
            file.write(body.replace("$STAND_IN", shlex.quote(STAND_IN)))
        os.chmod(path, os.stat(path).st_mode | stat.S_IXUSR)
        return path

    def start(self, binary):
        options = ["--fresh"] if type(self).fresh else []
        type(self).fresh = False
        started = subprocess.run([SCRIPT, "start", *options, "--port", "0", "--dir", self.state, "--info-file",
                                  self.info_file, "--binary", binary], capture_output=True, text=True, timeout=400)
        self.note_recorded_process()
        return started

    def note_recorded_process(self):
        """Notes the process the start recorded while it runs: ours by the state folder in its arguments."""
        pid = self.recorded_pid()
        begun = start_time(pid) if pid else None
        try:
            with open(f"/proc/{pid}/cmdline", "rb") as file:
                ours = os.fsencode(self.state) in file.read()
        except FileNotFoundError:
            ours = False
        if begun and ours:
            self.recorded.append((pid, begun))

    def recorded_pid(self):
        try:
            with open(os.path.join(self.state, "devserver.pid"), encoding="utf-8") as file:
                return int(file.read())
        except FileNotFoundError:
            return None

    def stop(self):
        return subprocess.run([SCRIPT, "stop", "--dir", self.state], capture_output=True, text=True, timeout=120)

    def test_a_wrapper_that_runs_the_stand_in_a_moment_later_starts_it_and_stop_ends_it(self):
        wrapper = self.wrapper("late-start", '#!/bin/sh\nsleep 1\nexec $STAND_IN "$@"\n')
        started = self.start(wrapper)
        self.assertEqual(started.returncode, 0, started.stderr)
        with open(self.info_file, encoding="utf-8") as file:
            info = dict(line.split("=", 1) for line in file.read().splitlines())
        with socket.create_connection(("127.0.0.1", int(info["port"])), timeout=30):
            pass
        pid = self.recorded_pid()
        begun = start_time(pid)
        self.assertTrue(running(pid, begun))

        stopped = self.stop()
        self.assertEqual(stopped.returncode, 0, stopped.stderr)
        self.assertFalse(running(pid, begun), "the stand-in runs on after stop")

    def test_a_failed_start_leaves_nothing_it_started_running(self):
        # The stand-in runs as the wrapper's child and writes its port where the start does not look;
        # once it listens, the wrapper records it and gives up.
        elsewhere = os.path.join(self.folder.name, "elsewhere.port")
        child_file = os.path.join(self.folder.name, "child")
        for path in (elsewhere, child_file):
            if os.path.exists(path):
                os.remove(path)
        wrapper = self.wrapper("failing-start", f"""#!/bin/bash
arguments=("$@")
for i in "${{!arguments[@]}}"; do
    if [ "${{arguments[i]}}" = --port-file ]; then arguments[i+1]={shlex.quote(elsewhere)}; fi
done
$STAND_IN "${{arguments[@]}}" &
child=$!
stat=$(cat /proc/$child/stat)
read -r -a fields <<<"${{stat##*) }}"
echo "$child ${{fields[19]}}" >{shlex.quote(child_file + ".new")}
mv {shlex.quote(child_file + ".new")} {shlex.quote(child_file)}
for _ in $(seq 300); do
    [ -s {shlex.quote(elsewhere)} ] && break
    sleep 0.1
done
exit 3
""")
        self.addCleanup(self.end_child, child_file)

        started = self.start(wrapper)
        self.assertNotEqual(started.returncode, 0)
        self.assertIn("did not start", started.stderr)
        # Written before the wrapper ends; a start that gives up at once may return before that.
        self.assertTrue(wait_for_file(child_file, 30), started.stderr)
        pid, begun = self.child(child_file)
        self.assertFalse(running(pid, begun), "the stand-in the failed start began runs on")
        self.assertTrue(os.path.exists(elsewhere), "the stand-in never listened; nothing was tested\n"
                        + started.stderr)

    @staticmethod
    def child(child_file):
        with open(child_file, encoding="utf-8") as file:
            pid, begun = file.read().split()
        return int(pid), begun

    def end_child(self, child_file):
        """Ends the failed start's stand-in where the start left it running."""
        if os.path.exists(child_file) and running(*self.child(child_file)):
            os.kill(self.child(child_file)[0], signal.SIGKILL)

    def end_leftovers(self):
        for pid, begun in self.recorded:
            # While it runs, its group's id is still its own.
            if running(pid, begun) and os.getpgid(pid) == pid:
                os.killpg(pid, signal.SIGKILL)


if __name__ == "__main__":
    SCRIPT = sys.argv.pop(1)
    STAND_IN = sys.argv.pop(1)
    unittest.main()
