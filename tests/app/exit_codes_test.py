#!/usr/bin/env python3
"""The game's exit codes say whose mistake it was, the same in a window (headless here) and with
--simulate: 2 for what the command line asked wrongly (an option, an ID the tables do not have, a
folder that holds no game), 1 for game files that do not load; and the message says which.

  exit_codes_test.py GAME ASSETS WORK_FOLDER
"""
import pathlib
import shutil
import subprocess
import sys


def damage(assets, path):
    (assets / path).write_text('{"name": "Broken", "children": [')


def main():
    game, assets, work = sys.argv[1], pathlib.Path(sys.argv[2]), pathlib.Path(sys.argv[3])
    shutil.rmtree(work, ignore_errors=True)
    work.mkdir(parents=True)
    (work / "empty").mkdir()
    broken = {}
    for name, path in (("scene", "Scenes/Game.json"), ("level", "Level/Backyard.json")):
        copy = work / ("broken-" + name)
        shutil.copytree(assets, copy)
        damage(copy, path)
        broken[name] = str(copy)

    cases = [
        (["--map", "99"], 2, "there is no map with ID 99"),
        (["--vehicle", "40"], 2, "there is no vehicle with ID 40"),
        (["--props", "1,1,1,1"], 2, "map 1 has 3 prop slots, 4 props were given"),
        (["--assets", str(work / "empty")], 2, "holds no game resources"),
        (["--assets", str(work / "nowhere")], 2, "there is no folder there"),
        (["--assets", broken["scene"]], 1, ""),
        (["--assets", broken["level"], "--map", "1"], 1, "the level of map 1 does not load"),
    ]
    failures = 0
    for arguments, code, says in cases:
        for mode in (["--headless", "--frames", "2"], ["--simulate"]):
            data = work / ("data-" + str(abs(hash(tuple(arguments + mode)))))
            run = subprocess.run([game, *mode, *arguments, "--seed", "1", "--log-level", "off", "--data-dir", str(data)],
                                 capture_output=True, text=True, timeout=120)
            if run.returncode != code or says not in run.stderr:
                failures += 1
                print(f"{' '.join(mode + arguments)}: exit {run.returncode} (wanted {code}), stderr: {run.stderr.strip()!r}")
    # Seeds that would wrap round to 0 are refused before anything runs.
    run = subprocess.run([game, "--simulate", "--seed", "4294967295", "--runs", "2", "--data-dir", str(work / "seeds")],
                         capture_output=True, text=True, timeout=60)
    if run.returncode != 2 or "would play seeds past 4294967295" not in run.stderr or run.stdout:
        failures += 1
        print(f"--seed 4294967295 --runs 2: exit {run.returncode}, stdout {run.stdout!r}, stderr {run.stderr!r}")
    if failures:
        sys.exit(1)
    print(f"{len(cases) * 2 + 1} command lines end with the exit code and message they should")


if __name__ == "__main__":
    main()
