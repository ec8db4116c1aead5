#!/usr/bin/env python3
"""Plays the same seeded simulated runs on two builds and names every run that differs.

For changes that must not change how the game plays (a refactor, a speed-up): every map on foot
and with every vehicle, a few seeds each, at a full and a half bar; everything a run prints but
its wall time must be the same.

  tools/same_runs.py BEFORE_BINARY AFTER_BINARY [SEEDS]     (default: 3 seeds)
"""
import json
import os
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

before, after = sys.argv[1], sys.argv[2]
seeds = int(sys.argv[3]) if len(sys.argv) > 3 else 3
root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
maps = [m["ID"] for m in json.load(open(os.path.join(root, "assets/Data/Map.json")))]
vehicles = [v["ID"] for v in json.load(open(os.path.join(root, "assets/Data/VehicleShop.json")))]


def runs(binary, map_id, vehicle, force):
    with tempfile.TemporaryDirectory() as data:
        command = [binary, "--simulate", "--map", str(map_id), "--vehicle", str(vehicle), "--force", str(force),
                   "--runs", str(seeds), "--seed", "1", "--log-level", "error", "--data-dir", data]
        done = subprocess.run(command, capture_output=True, text=True, env=dict(os.environ, SDL_VIDEODRIVER="dummy"))
    lines = [json.loads(line) for line in done.stdout.splitlines() if line.startswith("{")]
    for line in lines:
        line.pop("wall_ms", None)
        line.pop("view", None)  # what the camera shows, not how the run played
    return done.returncode, lines


def compare(case):
    first, second = runs(before, *case), runs(after, *case)
    return case, first, second


cases = [(m, v, f) for m in maps for v in vehicles for f in (1, 0.5)]
differ = 0
with ThreadPoolExecutor(max_workers=os.cpu_count()) as pool:
    for (map_id, vehicle, force), first, second in pool.map(compare, cases):
        if first == second and first[0] == 0 and len(first[1]) == seeds:
            continue
        differ += 1
        print(f"map {map_id} vehicle {vehicle} force {force}: differs (exit {first[0]} and {second[0]}, "
              f"{len(first[1])} and {len(second[1])} runs)")
        for a, b in zip(first[1], second[1]):
            if a != b:
                print("  before", json.dumps(a))
                print("  after ", json.dumps(b))
                break
print(f"{len(cases)} cases of {seeds} seeds: {differ} differ")
sys.exit(1 if differ else 0)
