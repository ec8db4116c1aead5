#!/usr/bin/env python3
"""How every map feels, from `tumblewreck --simulate` on seeds 1..10 at a full bar (medians):

  on foot: score, scoring categories, bone breaks, runs that lost a limb, game seconds to the
           end panel (median and worst), completed runs;
  with props: the same map with a saw, then a bomb, in every prop slot (runs that lost a limb,
           bone breaks);
  vehicles: every vehicle of the shop, completed runs, worst game seconds, NaN positions.

  tools/feel_maps.py BINARY [MAP ...]      (default: every map of assets/Data/Map.json)
"""
import json
import os
import statistics
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

SAW, BOMB = 3, 2
binary = sys.argv[1]
root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
maps = json.load(open(os.path.join(root, "assets/Data/Map.json")))
vehicles = [v["ID"] for v in json.load(open(os.path.join(root, "assets/Data/VehicleShop.json"))) if v["ID"] > 0]
wanted = [int(m) for m in sys.argv[2:]] or [m["ID"] for m in maps]


def simulate(map_id, vehicle=0, props=None):
    with tempfile.TemporaryDirectory() as data:
        command = [binary, "--simulate", "--map", str(map_id), "--vehicle", str(vehicle), "--runs", "10",
                   "--seed", "1", "--log-level", "error", "--data-dir", data]
        if props:
            command += ["--props", ",".join(str(p) for p in props)]
        done = subprocess.run(command, capture_output=True, text=True, env=dict(os.environ, SDL_VIDEODRIVER="dummy"))
    if done.returncode != 0:
        return None
    return [json.loads(line) for line in done.stdout.splitlines() if line.startswith("{")]


def slots(map_id):
    for count in range(6, 0, -1):
        if simulate_one(map_id, [1] * count):
            return count
    return 0


def simulate_one(map_id, props):
    with tempfile.TemporaryDirectory() as data:
        command = [binary, "--simulate", "--map", str(map_id), "--force", "0", "--log-level", "error",
                   "--data-dir", data, "--props", ",".join(str(p) for p in props)]
        return subprocess.run(command, capture_output=True, env=dict(os.environ, SDL_VIDEODRIVER="dummy")).returncode == 0


def median(rows, key):
    return statistics.median(key(r) for r in rows)


def feel(map_id):
    lines = []
    foot = simulate(map_id)
    categories = median(foot, lambda r: sum(1 for v in r["scores"].values() if v > 0))
    lines.append(f"map {map_id:>2} on foot: score {median(foot, lambda r: r['score']):.0f} "
                 f"(least {min(r['score'] for r in foot)}), {categories:.0f} categories, "
                 f"bones {median(foot, lambda r: r['bone_breaks']):.1f}, "
                 f"lost a limb {sum(1 for r in foot if r['torn_parts'])}/10, "
                 f"end after {median(foot, lambda r: r['game_seconds']):.1f} s "
                 f"(worst {max(r['game_seconds'] for r in foot):.1f}), completed {sum(r['completed'] for r in foot)}/10")
    n = slots(map_id)
    for prop, name in ((SAW, "saws"), (BOMB, "bombs")):
        rows = simulate(map_id, props=[prop] * n)
        lines.append(f"map {map_id:>2} {name} in {n} slots: lost a limb {sum(1 for r in rows if r['torn_parts'])}/10, "
                     f"bones {median(rows, lambda r: r['bone_breaks']):.1f}, score {median(rows, lambda r: r['score']):.0f}, "
                     f"completed {sum(r['completed'] for r in rows)}/10")
    runs = [r for v in vehicles for r in simulate(map_id, vehicle=v)]
    lines.append(f"map {map_id:>2} every vehicle: completed {sum(r['completed'] for r in runs)}/{len(runs)}, "
                 f"worst {max(r['game_seconds'] for r in runs):.1f} s, NaN positions {sum(r['nan_positions'] for r in runs)}")
    return "\n".join(lines)


with ThreadPoolExecutor(max_workers=os.cpu_count() or 2) as pool:
    for report in pool.map(feel, wanted):
        print(report, flush=True)
