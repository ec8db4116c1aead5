#!/usr/bin/env python3
"""Summarises `tumblewreck --simulate` lines (stdin): one row per map and vehicle, with medians."""
import json
import statistics
import sys
from collections import defaultdict

runs = defaultdict(list)
for line in sys.stdin:
    if line.startswith("{"):
        run = json.loads(line)
        runs[(run["map"], run["vehicle"])].append(run)

print(f"{'map':>3} {'veh':>3} {'runs':>4} {'score':>6} {'min':>6} {'bones':>5} {'torn':>4} {'parts':>5} "
      f"{'parts>0':>7} {'air s':>5} {'flips':>5} {'game s':>6} {'max s':>6} {'done':>4} {'nan':>3} {'coins':>5} {'ms':>6}")
for (map_id, vehicle), rows in sorted(runs.items()):
    med = lambda key: statistics.median(r[key] for r in rows)
    print(f"{map_id:>3} {vehicle:>3} {len(rows):>4} {med('score'):>6.0f} {min(r['score'] for r in rows):>6} "
          f"{med('bone_breaks'):>5.1f} {statistics.median(len(r['torn_parts']) for r in rows):>4.1f} "
          f"{med('vehicle_parts'):>5.1f} {sum(r['vehicle_parts'] > 0 for r in rows):>7} {med('air_time'):>5.1f} "
          f"{med('flips'):>5.1f} {med('game_seconds'):>6.1f} {max(r['game_seconds'] for r in rows):>6.1f} "
          f"{sum(r['completed'] for r in rows):>4} {sum(r['nan_positions'] for r in rows):>3} {med('coins'):>5.0f} "
          f"{med('wall_ms'):>6.0f}")
