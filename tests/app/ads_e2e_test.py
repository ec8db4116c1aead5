#!/usr/bin/env python3
"""Rewarded house ads played by the built game from a UI script (ads_e2e/videos.txt), headless on
a fresh save: the ads fill at once and pay after a 2 s countdown (services.json in the data
folder), and a configuration file puts the pacing out of the way and opens the facade's
analytics. Then the session's analytics file must hold the rewarded ads' events in the order
they were watched: two closed early, three watched to the end.

usage: ads_e2e_test.py GAME SCRIPTS_DIR WORK_DIR
"""
import json
import pathlib
import shutil
import subprocess
import sys

HOUSE_ADS = {"houseAds": {"fillRate": 1, "loadSeconds": 0.1, "rewardedSeconds": 2, "interstitialSeconds": 1,
                          "appOpenSeconds": 1}}
CONFIGURATION = {"mobile_ads_android": json.dumps({"timeIntersitialDefault": 600, "timeIntersitialIdle": 3600}),
                 "showads_aoa_android": 0}

# Closed early: shown, paid for (0), never completed. Watched: shown, paid for, completed.
EARLY = ["ad_reward_show", "ad_impression REWARDED"]
WATCHED = EARLY + ["ad_reward_complete"]
EXPECTED = EARLY + WATCHED + WATCHED + WATCHED + EARLY


def rewarded_events(lines):
    events = []
    for line in lines:
        event = line.get("event")
        if event in ("ad_reward_show", "ad_reward_complete"):
            events.append(event)
        elif event == "ad_impression" and line["params"].get("ad_format") == "REWARDED":
            events.append("ad_impression REWARDED")
    return events


def main():
    game, scripts, work = sys.argv[1], pathlib.Path(sys.argv[2]), pathlib.Path(sys.argv[3])
    shutil.rmtree(work, ignore_errors=True)
    data = work / "data"
    data.mkdir(parents=True)
    (data / "services.json").write_text(json.dumps(HOUSE_ADS))
    configuration = work / "configuration.json"
    configuration.write_text(json.dumps(CONFIGURATION))
    run = subprocess.run([game, "--headless", "--size", "640x360", "--seed", "1", "--log-level", "error",
                          "--data-dir", str(data), "--remote-config", str(configuration),
                          "--ui-script", str(scripts / "videos.txt")],
                         capture_output=True, text=True, timeout=300, cwd=work)
    problems = []
    if run.returncode != 0:
        problems.append(f"videos: exited {run.returncode}: {run.stderr.strip()[-800:]}")
    analytics = data / "analytics.jsonl"
    lines = [json.loads(line) for line in analytics.read_text().splitlines()] if analytics.exists() else []
    if not lines:
        problems.append("no analytics file was written")
    else:
        if lines[0].get("event") != "app_open":
            problems.append(f"the session does not start with app_open: {lines[0]}")
        seen = rewarded_events(lines)
        if seen != EXPECTED:
            problems.append(f"rewarded events\n  were    {seen}\n  not     {EXPECTED}")
        for line in lines:
            if line.get("event") == "ad_impression":
                params = line["params"]
                if params.get("ad_source") != "HouseAds" or params.get("value") != 0 or params.get("currency") != "USD":
                    problems.append(f"a house ad's revenue reads {params}")
    for problem in problems:
        print(problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
