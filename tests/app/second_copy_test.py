#!/usr/bin/env python3
"""Two copies of the built game on one data folder: the second (a headless run or --simulate;
a window takes the same path) says the game is already running with that folder and exits with
code 2, before it opens the save or writes the log there; once the first is killed, the folder
is free again.

  second_copy_test.py GAME WORK_FOLDER
"""
import os
import pathlib
import shutil
import signal
import subprocess
import sys
import time

ENV = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
SECOND_COPIES = {
    "headless": ["--headless", "--frames", "5"],
    "simulate": ["--simulate", "--seed", "1"],
}


def run(game, folder, options):
    return subprocess.run([game, *options, "--data-dir", str(folder)], capture_output=True, text=True,
                          env=ENV, timeout=120)


def wait_for_save(first, folder):
    """The first copy opens its save right after it has the folder."""
    deadline = time.monotonic() + 60
    while not (folder / "prefs.sqlite3").exists():
        if first.poll() is not None:
            raise RuntimeError(f"the first copy ended early with code {first.returncode}")
        if time.monotonic() > deadline:
            raise RuntimeError("the first copy never opened its save")
        time.sleep(0.02)


def main():
    game, work = sys.argv[1], pathlib.Path(sys.argv[2])
    folder = work / "shared"
    shutil.rmtree(folder, ignore_errors=True)
    folder.mkdir(parents=True)
    failures = []
    first = subprocess.Popen([game, "--headless", "--mute", "--seconds", "100000", "--data-dir", str(folder)],
                             stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, env=ENV)
    try:
        wait_for_save(first, folder)
        for name, options in SECOND_COPIES.items():
            second = run(game, folder, options)
            expected = f"the game is already running with the data folder {folder} (process {first.pid})"
            if second.returncode != 2 or expected not in second.stderr:
                failures.append(f"{name}: exit {second.returncode}, stderr:\n{second.stderr}")
            if second.stdout:
                failures.append(f"{name}: printed on stdout:\n{second.stdout}")
        starts = (folder / "tumblewreck.log").read_text().count("tumblewreck starting")
        if starts != 1:
            failures.append(f"the log tells of {starts} starts: a second copy wrote into the first one's log")
    finally:
        first.send_signal(signal.SIGKILL)
        first.wait()
    # The killed copy took its lock with it.
    after = run(game, folder, SECOND_COPIES["headless"])
    if after.returncode != 0:
        failures.append(f"after the first copy was killed: exit {after.returncode}, stderr:\n{after.stderr}")
    for failure in failures:
        print(failure)
    print(f"{'failed' if failures else 'passed'}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
