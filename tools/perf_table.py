#!/usr/bin/env python3
"""Prints the speed table of docs/performance.md from the game bench's JSON output: per map and
rider, the game's fixed step over Box2D's Step, and whole runs in game seconds per wall second
with the Box2D-only limit and the share of it reached. Several files (rounds of the same build)
give medians.

  build/rel/bench/game/game_bench --benchmark_format=json > round1.json   (and so on)
  tools/perf_table.py round1.json [round2.json ...]
  tools/perf_table.py --before B1.json [B2.json ...] --after A1.json [A2.json ...]
"""
import json
import os
import statistics
import sys

RIDERS = {0: "on foot", 3: "bicycle", 18: "bulldozer"}
ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
MAPS = {m["ID"]: m["LevelName"] for m in json.load(open(os.path.join(ROOT, "assets/Data/Map.json")))}


def figures(paths):
    """{(bench, map, vehicle): {counter: median}}"""
    rounds = {}
    for path in paths:
        for entry in json.load(open(path))["benchmarks"]:
            if entry.get("run_type") == "aggregate":
                continue
            parts = entry["name"].split("/")
            key = (parts[0], int(parts[1]), int(parts[2]))
            for name, value in entry.items():
                if isinstance(value, (int, float)) and name in ("ratio", "frame_ratio", "game_s_per_wall_s", "limit",
                                                                 "of_limit", "solver_us_per_step"):
                    rounds.setdefault(key, {}).setdefault(name, []).append(value)
    return {key: {name: statistics.median(values) for name, values in counters.items()} for key, counters in rounds.items()}


def cell(table, bench, map_id, vehicle, counter, digits):
    value = table.get((bench, map_id, vehicle), {}).get(counter)
    return "–" if value is None else f"{value:.{digits}f}"


def rows(before, after):
    keys = sorted({(m, v) for (_, m, v) in (after or before)})
    for map_id, vehicle in keys:
        def both(bench, counter, digits):
            now = cell(after or before, bench, map_id, vehicle, counter, digits)
            return now if not after else f"{cell(before, bench, map_id, vehicle, counter, digits)} → {now}"
        yield [f"{MAPS.get(map_id, map_id)} ({map_id})", RIDERS.get(vehicle, str(vehicle)),
               both("BM_GameStep", "ratio", 2), both("BM_GameStep", "solver_us_per_step", 0),
               both("BM_WholeRun", "game_s_per_wall_s", 0), both("BM_WholeRun", "limit", 0),
               both("BM_WholeRun", "of_limit", 2)]


def main():
    args = sys.argv[1:]
    if not args:
        sys.exit(__doc__)
    if args[0] == "--before":
        split = args.index("--after")
        before, after = figures(args[1:split]), figures(args[split + 1:])
    else:
        before, after = figures(args), None
    print("| map | rider | fixed step ÷ Box2D Step | Step µs | game s per wall s | Box2D-only limit | share of limit |")
    print("|---|---|---|---|---|---|---|")
    for row in rows(before, after):
        print("| " + " | ".join(row) + " |")


if __name__ == "__main__":
    main()
