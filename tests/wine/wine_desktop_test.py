#!/usr/bin/env python3
"""corvane.exe under Wine on an Xvfb display of its own, driven with xdotool.

One case a run (the first argument), in the Wine prefix the desktop tests
have to themselves, whose temporary folder must hold no extraction
directory when the program has ended. Wine has no Flash control and its
browser control no engine (no Gecko add-on): the demo package asks whether
to install Flash, and the entry page's navigation fails. The screenshot of
each box is kept beside the build's tests (wine-desktop-CASE.png).

    wine_desktop_test.py CASE --wine-run W --corvane EXE --demo MVK --prefix DIR --shots DIR
"""

import argparse
import os
import shutil
import subprocess
import sys
import tempfile
import time
from pathlib import Path

WINDOW_NAME = "^Corvane$"  # the product name: the window's and every box's caption
SHOW_TIMEOUT = 90  # Wine's first start of a program on a small machine is slow
EXIT_TIMEOUT = 30
POLL = 0.25


class Failure(Exception):
    pass


def start_display():
    """An Xvfb server of our own: (process, display name)."""
    read, write = os.pipe()
    server = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write), "-screen", "0", "1280x1024x24", "-nolisten", "tcp", "-noreset"],
        pass_fds=[write], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write)
    with os.fdopen(read) as numbers:
        number = numbers.readline().strip()
    if not number:
        server.kill()
        raise Failure("Xvfb did not start")
    return server, ":" + number


def windows(env):
    found = subprocess.run(["xdotool", "search", "--name", WINDOW_NAME], env=env, capture_output=True, text=True)
    return [line for line in found.stdout.split() if line]


def wait_for(what, done, timeout, program=None):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        value = done()
        if value:
            return value
        if program is not None and program.poll() is not None:
            raise Failure(f"corvane.exe ended with {program.returncode} before {what}")
        time.sleep(POLL)
    raise Failure(f"no {what} within {timeout} s")


def screenshot(env, path):
    """The whole screen, kept as `path`; how bright it is on average (0 to 1)."""
    subprocess.run(["import", "-window", "root", str(path)], env=env, check=True, timeout=30)
    mean = subprocess.run(["convert", str(path), "-colorspace", "gray", "-format", "%[fx:mean]", "info:"],
                          env=env, capture_output=True, text=True, timeout=30)
    return float(mean.stdout.strip() or 0)


def extraction_directories(prefix):
    temp = Path(prefix) / "drive_c" / "users"
    return sorted(str(p) for p in temp.glob("*/Temp/ZQ*"))


def run_case(case, args):
    server, display = start_display()
    env = dict(os.environ, DISPLAY=display, CORVANE_WINE_PREFIX=args.prefix, CORVANE_WINE_HTML="1")
    program = None
    try:
        before = extraction_directories(args.prefix)
        if before:
            raise Failure(f"the prefix holds extraction directories already: {before}")
        with tempfile.TemporaryDirectory() as scratch:
            package = args.demo
            if case == "corrupt_package":
                package = os.path.join(scratch, "corrupt.mvk")
                with open(package, "wb") as corrupt:
                    corrupt.write(b"PK\x03\x04" + bytes(range(256)) * 4)
            wine_package = "Z:" + os.path.abspath(package).replace("/", "\\")
            program = subprocess.Popen([args.wine_run, args.corvane, wine_package], env=env,
                                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            # The main window shows first, then its box over it.
            main = wait_for("main window", lambda: windows(env)[:1], SHOW_TIMEOUT, program)[0]
            box = wait_for("message box", lambda: [w for w in windows(env) if w != main], SHOW_TIMEOUT, program)[0]
            # The box is drawn a moment after it is mapped.
            shot = Path(args.shots) / f"wine-desktop-{case}.png"
            wait_for("box on the screen", lambda: screenshot(env, shot) > 0.01, SHOW_TIMEOUT, program)
            # The demo is extracted by the time its question is up; the
            # corrupt package never gets so far.
            during = extraction_directories(args.prefix)
            if (case == "corrupt_package") != (not during):
                raise Failure(f"extraction directories while the box is up: {during}")
            key = {"install_question_cancel": "Escape", "corrupt_package": "Return",
                   "navigation_failure": "Return"}[case]
            subprocess.run(["xdotool", "key", "--window", box, key], env=env, check=True)
            code = program.wait(timeout=EXIT_TIMEOUT)
            if code != 0:
                raise Failure(f"corvane.exe ended with {code}, not 0")
        left = extraction_directories(args.prefix)
        if left:
            raise Failure(f"extraction directories left: {left}")
    finally:
        if program is not None and program.poll() is None:
            program.kill()
            program.wait()
        server.terminate()
        server.wait()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("case", choices=["install_question_cancel", "corrupt_package", "navigation_failure"])
    parser.add_argument("--wine-run", required=True)
    parser.add_argument("--corvane", required=True)
    parser.add_argument("--demo", required=True)
    parser.add_argument("--prefix", required=True)
    parser.add_argument("--shots", required=True)
    args = parser.parse_args()
    for tool in ("Xvfb", "xdotool", "import", "convert"):
        if subprocess.run(["sh", "-c", f"command -v {tool}"], capture_output=True).returncode != 0:
            print(f"SKIPPED: {tool} is missing")
            return 0
    try:
        run_case(args.case, args)
    except (Failure, subprocess.TimeoutExpired) as failure:
        print(f"FAILED: {args.case}: {failure}")
        # What a failed run left would fail the cases after it too.
        for left in extraction_directories(args.prefix):
            shutil.rmtree(left, ignore_errors=True)
        return 1
    print(f"passed: {args.case}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
