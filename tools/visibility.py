#!/usr/bin/env python3
"""How well a player sees the body in flight: every map at a full bar on seeds 1..10, on foot
and with vehicles, played headless with --simulate. For each run the game counts the frames from
the release to the countdown, those in which the body is drawn at least 60 px tall on a
1280 x 720 frame (the stickman's standing height at the camera's scale), those in which the box
around its attached parts is at least 60 px on its longer side (smaller when curled or torn),
and those in which a widget of the run screen lies over that box. Prints the shares per map and in all; exits 1 when the aims
(at least 95 % readable, at most 5 % covered) do not hold.

  tools/visibility.py [BINARY] [--seeds N] [--vehicles 0,3,7]   (default: build/rel/tumblewreck,
                                                                  10 seeds, on foot and every vehicle)
"""
import argparse
import json
import os
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
parser = argparse.ArgumentParser()
parser.add_argument("binary", nargs="?", default=os.path.join(root, "build/rel/tumblewreck"))
parser.add_argument("--seeds", type=int, default=10)
parser.add_argument("--vehicles", default=None)
args = parser.parse_args()

maps = [(m["ID"], m["LevelName"]) for m in json.load(open(os.path.join(root, "assets/Data/Map.json")))]
if args.vehicles is None:
    vehicles = [v["ID"] for v in json.load(open(os.path.join(root, "assets/Data/VehicleShop.json")))]
else:
    vehicles = [int(v) for v in args.vehicles.split(",")]


def runs(case):
    map_id, vehicle = case
    with tempfile.TemporaryDirectory() as data:
        command = [args.binary, "--simulate", "--map", str(map_id), "--vehicle", str(vehicle), "--force", "1",
                   "--runs", str(args.seeds), "--seed", "1", "--log-level", "error", "--data-dir", data]
        done = subprocess.run(command, capture_output=True, text=True, env=dict(os.environ, SDL_VIDEODRIVER="dummy"))
    lines = [json.loads(line) for line in done.stdout.splitlines() if line.startswith("{")]
    if done.returncode != 0 or len(lines) != args.seeds:
        sys.exit(f"map {map_id} vehicle {vehicle}: the simulation failed ({done.returncode}): {done.stderr[-400:]}")
    return case, lines


def add(into, view):
    for key in ("flight_frames", "readable_frames", "readable_box_frames", "covered_frames"):
        into[key] = into.get(key, 0) + view[key]
    into["smallest_px"] = min(into.get("smallest_px", 1e9), view["smallest_px"])


def share(total, key):
    return 100.0 * total.get(key, 0) / max(1, total.get("flight_frames", 0))


cases = [(m, v) for m, _ in maps for v in vehicles]
per_map, foot, ridden, overall = {}, {}, {}, {}
with ThreadPoolExecutor(max_workers=os.cpu_count() or 4) as pool:
    for (map_id, vehicle), lines in pool.map(runs, cases):
        for line in lines:
            view = line["view"]
            add(per_map.setdefault(map_id, {}), view)
            add(foot if vehicle == 0 else ridden, view)
            add(overall, view)

print(f"{'map':<14}{'frames':>8}{'>=60 px':>10}{'box>=60':>10}{'covered':>10}{'smallest':>10}")
for map_id, name in maps:
    t = per_map[map_id]
    print(f"{map_id:>2} {name:<11}{t['flight_frames']:>8}{share(t, 'readable_frames'):>9.1f}%"
          f"{share(t, 'readable_box_frames'):>9.1f}%{share(t, 'covered_frames'):>9.1f}%{t['smallest_px']:>9.0f}px")
for label, t in (("on foot", foot), ("in vehicles", ridden), ("all", overall)):
    if t:
        print(f"{label:<14}{t['flight_frames']:>8}{share(t, 'readable_frames'):>9.1f}%"
              f"{share(t, 'readable_box_frames'):>9.1f}%{share(t, 'covered_frames'):>9.1f}%{t['smallest_px']:>9.0f}px")
ok = share(overall, "readable_frames") >= 95 and share(overall, "covered_frames") <= 5
print("aims hold" if ok else "aims do not hold (at least 95 % readable, at most 5 % covered)")
sys.exit(0 if ok else 1)
