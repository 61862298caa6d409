#!/usr/bin/python3
"""Runs a command on a private X display (Xvfb) managed by openbox, and returns the command's exit
status. Exits with 77, which CTest counts as skipped, when Xvfb or openbox is not installed; with
KORVANTA_FAIL_ON_SKIP set (CI, whose machine has both) it fails instead.

    under_window_manager.py [--screen WxHxD] [--report FILE] -- COMMAND ...

The command gets DISPLAY and QT_QPA_PLATFORM=xcb; the display and the window manager are stopped when
it ends. With --report the command is a GoogleTest program: it writes its XML report to FILE, where
cmake/test_report.py finds the cases that skipped themselves, and a run that selects no case (a
filter that matches none) fails."""

import os
import select
import shutil
import subprocess
import sys
import tempfile
import time
import xml.etree.ElementTree as ElementTree

SKIPPED = 77
START_WAIT_S = 30


def start_display(xvfb, screen, log):
    read_end, write_end = os.pipe()
    try:
        server = subprocess.Popen([xvfb, '-displayfd', str(write_end), '-screen', '0', screen, '-nolisten', 'tcp',
                                   '-noreset'], stdin=subprocess.DEVNULL, stdout=log, stderr=log,
                                  pass_fds=(write_end,), start_new_session=True)
    finally:
        os.close(write_end)
    number = b''
    deadline = time.monotonic() + START_WAIT_S
    try:
        while not number.endswith(b'\n'):
            left = deadline - time.monotonic()
            if left <= 0 or server.poll() is not None:
                raise RuntimeError('Xvfb did not start')
            ready, _, _ = select.select([read_end], [], [], min(left, 0.5))
            if ready:
                chunk = os.read(read_end, 64)
                if not chunk:
                    break
                number += chunk
    finally:
        os.close(read_end)
    return server, ':' + number.strip().decode()


def start_window_manager(openbox, env, folder, log):
    # openbox runs its start-up command once it manages the screen.
    ready = os.path.join(folder, 'ready')
    manager = subprocess.Popen([openbox, '--sm-disable', '--startup', 'touch ' + ready], env=env,
                               stdin=subprocess.DEVNULL, stdout=log, stderr=log, start_new_session=True)
    deadline = time.monotonic() + START_WAIT_S
    while not os.path.exists(ready):
        if time.monotonic() > deadline or manager.poll() is not None:
            raise RuntimeError('openbox did not start')
        time.sleep(0.05)
    return manager


def stop(process):
    if process is None or process.poll() is not None:
        return
    process.terminate()
    try:
        process.wait(5)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()


def cases_run(report):
    """The number of cases the GoogleTest report holds, or None when there is no readable report."""
    try:
        return int(ElementTree.parse(report).getroot().get('tests', '0'))
    except (ElementTree.ParseError, OSError, ValueError):
        return None


def run_command(argv, env, report):
    """The command's exit status; with a report, a run that wrote none or ran no case fails."""
    if report is None:
        return subprocess.run(argv, env=env).returncode
    if os.path.exists(report):
        os.remove(report)
    status = subprocess.run(argv + ['--gtest_output=xml:' + report], env=env).returncode
    if status != 0:
        return status
    cases = cases_run(report)
    if cases is None:
        sys.stderr.write('under_window_manager: no report in %s\n' % report)
        return 1
    if cases == 0:
        sys.stderr.write('under_window_manager: no case ran (does the filter select none?)\n')
        return 1
    return 0


def main(argv):
    screen = '1600x1000x24'
    report = None
    while len(argv) > 1 and argv[0] in ('--screen', '--report'):
        if argv[0] == '--screen':
            screen = argv[1]
        else:
            report = argv[1]
        argv = argv[2:]
    if argv[:1] == ['--']:
        argv = argv[1:]
    if not argv:
        sys.stderr.write(__doc__)
        return 2
    xvfb, openbox = shutil.which('Xvfb'), shutil.which('openbox')
    if not xvfb or not openbox:
        if os.environ.get('KORVANTA_FAIL_ON_SKIP'):
            print('under_window_manager: Xvfb and openbox are needed, and nothing may be skipped here')
            return 1
        print('skipped: Xvfb and openbox are needed')
        return SKIPPED
    server = manager = None
    with tempfile.TemporaryDirectory(prefix='under-wm-') as folder:
        log = open(os.path.join(folder, 'display.log'), 'ab')
        try:
            server, display = start_display(xvfb, screen, log)
            env = dict(os.environ, DISPLAY=display, QT_QPA_PLATFORM='xcb')
            env.pop('WAYLAND_DISPLAY', None)
            # The window manager keeps its settings and cache in the private folder.
            manager_env = dict(env, HOME=folder, XDG_CONFIG_HOME=os.path.join(folder, 'config'),
                               XDG_CACHE_HOME=os.path.join(folder, 'cache'))
            manager = start_window_manager(openbox, manager_env, folder, log)
            return run_command(argv, env, report)
        except RuntimeError as error:
            log.flush()
            with open(os.path.join(folder, 'display.log'), 'rb') as text:
                sys.stderr.write(text.read().decode(errors='replace'))
            sys.stderr.write('under_window_manager: %s\n' % error)
            return 1
        finally:
            stop(manager)
            stop(server)
            log.close()


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
