#!/usr/bin/env python3
"""--simulate prints one JSON line per run on stdout and nothing else, also when the save cannot
be used as it is (tools parse the lines; what went wrong with the save goes to the log).

  simulate_stdout_test.py GAME WORK_FOLDER
"""
import json
import pathlib
import shutil
import subprocess
import sys


def damaged(folder):
    (folder / "prefs.sqlite3").write_bytes(b"not a database, a shopping list")


def unusable(folder):
    (folder / "prefs.sqlite3").mkdir()


def main():
    game, work = sys.argv[1], pathlib.Path(sys.argv[2])
    failures = 0
    for make_save in (damaged, unusable):
        folder = work / make_save.__name__
        shutil.rmtree(folder, ignore_errors=True)
        folder.mkdir(parents=True)
        make_save(folder)
        run = subprocess.run([game, "--simulate", "--seed", "1", "--runs", "2", "--data-dir", str(folder)],
                             capture_output=True, text=True, timeout=120)
        lines = run.stdout.splitlines()
        try:
            runs = [json.loads(line) for line in lines]
            ok = run.returncode == 0 and len(runs) == 2 and all("score" in r for r in runs)
        except json.JSONDecodeError:
            ok = False
        if not ok:
            failures += 1
            print(f"{make_save.__name__} save: exit {run.returncode}, stdout:\n{run.stdout}")
    print(f"{2 - failures} passed, {failures} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
