#!/usr/bin/env python3
"""A new player's way through the menus, played by the built game from UI scripts, with the save
read back from its SQLite file between launches:

  first_runs      level select, a locked map's trial and price refused, eight full-force runs
                  on the first map, the map suggestion, back to level select, the cheapest
                  vehicle, stickman and props bought with the coins earned and placed
  settings        both switches off, then quit from the main menu (Escape, Escape, yes)
  settings_again  after a restart both switches still read off
  english, russian, back_to_english
                  the language switched to Russian and back: every label with words on it
                  changes, and back in English every label reads as before

usage: menus_e2e_test.py GAME SCRIPTS_DIR WORK_DIR
"""
import pathlib
import re
import shutil
import sqlite3
import subprocess
import sys


def play(game, scripts, work, data, name, *extra):
    return subprocess.run([game, "--headless", "--size", "640x360", "--seed", "1", "--log-level", "error",
                           "--data-dir", str(data), "--ui-script", str(scripts / (name + ".txt")), *extra],
                          capture_output=True, text=True, timeout=300, cwd=work)


def saved(data):
    with sqlite3.connect(data / "prefs.sqlite3") as db:
        return dict(db.execute("SELECT key, value FROM prefs").fetchall())


LABEL = re.compile(r'^\s*(\S+)\s+label\s+"(.*)"$')


def labels(tree):
    """Path -> text of every label --ui-tree printed (the last tree when there are more)."""
    found = {}
    for line in tree.splitlines():
        match = LABEL.match(line)
        if match:
            found[match.group(1)] = match.group(2)
    return found


def main():
    game, scripts, work = sys.argv[1], pathlib.Path(sys.argv[2]), pathlib.Path(sys.argv[3])
    shutil.rmtree(work, ignore_errors=True)
    work.mkdir(parents=True)
    data = work / "data"
    # These walks are about the menus: the house ads never fill here, so every video and
    # interstitial finishes at once as on a machine without ads (tests/app/ads_e2e_test.py plays them).
    data.mkdir()
    (data / "services.json").write_text('{"houseAds": {"fillRate": 0}}\n')
    problems = []

    def played(name, *extra):
        run = play(game, scripts, work, data, name, *extra)
        if run.returncode != 0:
            problems.append(f"{name}: exited {run.returncode}: {run.stderr.strip()[-600:]}")
        return run

    played("first_runs")
    values = saved(data)
    expected = {"Coin": 39.0, "VehicleUnLock": "0-1", "StickUnLock": "1-2", "PropUnLock": "0-1-2", "StickManCurrent": 2.0}
    for key, value in expected.items():
        if values.get(key) != value:
            problems.append(f"first_runs: the save holds {key} = {values.get(key)!r}, not {value!r}")
    if not values.get("BestScore1", 0) > 0:
        problems.append(f"first_runs: no best score saved for the first map ({values.get('BestScore1')!r})")
    if values.get("MapUnLock", "1") != "1":
        problems.append(f"first_runs: a map was unlocked: MapUnLock = {values.get('MapUnLock')!r}")

    played("settings")
    values = saved(data)
    for key in ("Sound", "Slow"):
        if values.get(key) != -1.0:
            problems.append(f"settings: the save holds {key} = {values.get(key)!r}, not -1")
    played("settings_again")

    english = labels(played("english", "--ui-tree").stdout)
    russian = labels(played("russian", "--ui-tree").stdout)
    if not english or not russian:
        problems.append("the label trees came back empty")
    for path, text in english.items():
        if re.search(r"[A-Za-z]", text) and russian.get(path) == text:
            problems.append(f"still English after the switch to Russian: {path} \"{text}\"")
    if saved(data).get("Language") != "Russian":
        problems.append(f"the save holds Language = {saved(data).get('Language')!r}, not 'Russian'")
    again = labels(played("back_to_english", "--ui-tree").stdout)
    for path, text in english.items():
        if again.get(path) != text:
            problems.append(f"back in English {path} reads \"{again.get(path)}\", not \"{text}\"")

    for problem in problems:
        print(problem, file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
