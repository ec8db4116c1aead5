#!/usr/bin/env python3
"""The built game plays a UI script headless: a whole run on map 1 (charge, launch, the tally, the
coins it saved, a picture), the screen's tree after it, and the exit codes of scripts that go
wrong: 1 with the file, line and line when an action finds nothing, 2 before anything runs when a
line is no action or the file cannot be read.

  ui_script_e2e_test.py GAME WORK_FOLDER
"""
import pathlib
import shutil
import subprocess
import sys

RUN = """# One run on map 1, seed 1: charge for 1.2 s, let go, read the tally.
expect-text "Start"
expect-coins 0
hold Space 1.2
wait 13
expect-text "Total"
expect-coins 12
shot shots/tally.png
"""


def play(game, work, name, script, *extra):
    (work / (name + ".txt")).write_text(script)
    data = work / ("data-" + name)
    shutil.rmtree(data, ignore_errors=True)
    return subprocess.run([game, "--headless", "--size", "640x360", "--seed", "1", "--log-level", "off",
                           "--data-dir", str(data), "--ui-script", name + ".txt", *extra],
                          capture_output=True, text=True, timeout=120, cwd=work)


def main():
    game, work = sys.argv[1], pathlib.Path(sys.argv[2])
    shutil.rmtree(work, ignore_errors=True)
    work.mkdir(parents=True)
    problems = []

    run = play(game, work, "run", RUN, "--map", "1", "--ui-tree")
    shot = work / "shots" / "tally.png"
    if run.returncode != 0:
        problems.append(f"the run script exited {run.returncode}: {run.stderr.strip()}")
    if not shot.exists() or shot.read_bytes()[:8] != b"\x89PNG\r\n\x1a\n":
        problems.append("the run script wrote no PNG at shots/tally.png")
    if "Canvas/EndGame/Panel/Buttons/BtnReplay  button  [reachable]" not in run.stdout:
        problems.append("the tree after the run shows no reachable replay button:\n" + run.stdout)

    # A failed expectation stops there, naming the file and the line; the shot after it never happens.
    run = play(game, work, "fails", "wait 0.1\nexpect-text \"Totl\"\nshot late.png\n")
    if run.returncode != 1 or "fails.txt:2: no label on screen shows \"Totl\"" not in run.stderr \
            or "2 | expect-text \"Totl\"" not in run.stderr or (work / "late.png").exists():
        problems.append(f"a failed expect-text: exit {run.returncode}, stderr {run.stderr.strip()!r}")

    # A bad last line is found before the first runs.
    run = play(game, work, "bad", "shot early.png\nwait 1\njump 3\n")
    if run.returncode != 2 or "bad.txt:3: unknown action 'jump'" not in run.stderr or (work / "early.png").exists():
        problems.append(f"a bad line: exit {run.returncode}, stderr {run.stderr.strip()!r}")

    data = work / "data-missing"
    run = subprocess.run([game, "--headless", "--log-level", "off", "--data-dir", str(data), "--ui-script", "nowhere.txt"],
                         capture_output=True, text=True, timeout=60, cwd=work)
    if run.returncode != 2 or "nowhere.txt: cannot read the script" not in run.stderr:
        problems.append(f"a missing script: exit {run.returncode}, stderr {run.stderr.strip()!r}")

    for problem in problems:
        print(problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
