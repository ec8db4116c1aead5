#!/usr/bin/env python3
"""The built game's start-up services, headless, on a data folder of their own:

  1. --remote-config FILE: the configuration is applied, kept in the cache folder, and the
     launch's app-open event is the first line of analytics.jsonl;
  2. the file gone: the kept copy is applied instead;
  3. services.json in the data folder names the configuration when the command line does not;
  4. an http address where nothing listens: the fetch ends at once, logged.

usage: services_e2e_test.py GAME WORK_DIR
"""
import json
import pathlib
import shutil
import socket
import subprocess
import sys


def play(game, work, data, *extra):
    return subprocess.run([game, "--headless", "--frames", "20", "--seed", "1", "--log-level", "info",
                           "--data-dir", str(data), *extra], capture_output=True, text=True, timeout=120, cwd=work)


def log_of(data):
    return (data / "tumblewreck.log").read_text(encoding="utf-8")


def config(seconds):
    return json.dumps({"mobile_ads_android": json.dumps({"timeIntersitialDefault": seconds, "firstTime": 1}),
                       "showads_aoa_android": 1})


def refusing_address():
    probe = socket.socket()
    probe.bind(("127.0.0.1", 0))
    port = probe.getsockname()[1]
    probe.close()
    return f"http://127.0.0.1:{port}/config.json"


def main():
    game, work = sys.argv[1], pathlib.Path(sys.argv[2])
    shutil.rmtree(work, ignore_errors=True)
    work.mkdir(parents=True)
    data = work / "data"
    problems = []

    def check(what, ok):
        if not ok:
            problems.append(what)

    source = work / "config.json"
    source.write_text(config(61), encoding="utf-8")
    run = play(game, work, data, "--remote-config", str(source))
    check(f"first launch exited {run.returncode}: {run.stderr[-400:]}", run.returncode == 0)
    log = log_of(data)
    check("the configuration was not applied", "Fetch completed successfully!" in log and "thanh cong roi" in log)
    kept = data / "cache" / "remote_config.json"
    check("no copy kept in the cache folder", kept.exists() and json.loads(kept.read_text())["showads_aoa_android"] == 1)
    lines = (data / "analytics.jsonl").read_text(encoding="utf-8").splitlines()
    check("the first analytics line is not app_open", lines and json.loads(lines[0])["event"] == "app_open")

    source.unlink()
    (data / "tumblewreck.log").unlink()
    run = play(game, work, data, "--remote-config", str(source))
    log = log_of(data)
    check("a missing file did not fall back to the kept copy",
          run.returncode == 0 and "Fetch encountered an error." in log and "kept from an earlier launch" in log
          and "thanh cong roi" in log)

    other = work / "other.json"
    other.write_text(config(62), encoding="utf-8")
    (data / "services.json").write_text(json.dumps({"remoteConfig": str(other)}), encoding="utf-8")
    (data / "tumblewreck.log").unlink()
    run = play(game, work, data)
    check("services.json did not name the configuration",
          run.returncode == 0 and '"timeIntersitialDefault": 62' in log_of(data))

    (data / "tumblewreck.log").unlink()
    run = play(game, work, data, "--remote-config", refusing_address())
    log = log_of(data)
    check("a refused address did not end the fetch", run.returncode == 0 and "Fetch failed for unknown reason" in log)

    for problem in problems:
        print("FAIL:", problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
