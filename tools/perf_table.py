#!/usr/bin/env python3
"""Prints the speed table of docs/performance.md from the game bench's JSON output: per map and
rider, the game's fixed step over Box2D's Step, and whole runs in game seconds per wall second
with the Box2D-only limit and the share of it reached. Several files (rounds of the same build)
give medians.

  build/rel/bench/game/game_bench --benchmark_format=json > round1.json   (and so on)
  tools/perf_table.py round1.json [round2.json ...]
  tools/perf_table.py --before B1.json [B2.json ...] --after A1.json [A2.json ...]
  tools/perf_table.py --frame F1.json [F2.json ...]     the frame bench (bench/frame): per map
      the drawing's share of 16.7 ms uncached and cached at scale 1, at 0.75 and 0.5, and what the
      cached frame at scale 1 spends by kind of drawing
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


KINDS = ["background", "level_art", "sprites", "shapes", "particles", "text", "ui", "present"]


def frame_table(paths):
    runs = {}
    for path in paths:
        for entry in json.load(open(path))["benchmarks"]:
            parts = entry["name"].split("/")
            if parts[0] != "BM_Frame" or entry.get("run_type") == "aggregate":
                continue
            key = (int(parts[1]), int(parts[2]), int(parts[3]))
            for name, value in entry.items():
                if name.endswith("_share") and isinstance(value, (int, float)):
                    runs.setdefault(key, {}).setdefault(name, []).append(value)
    share = lambda key, name: statistics.median(runs[key][name]) * 100 if key in runs and name in runs[key] else None
    text = lambda value: "–" if value is None else f"{value:.0f} %"
    print("| map | uncached, 100 % | cached, 100 % | 75 % | 50 % | worst frame, cached 100 % | "
          + " | ".join(KINDS) + " |")
    print("|---" * (6 + len(KINDS)) + "|")
    for map_id in sorted({key[0] for key in runs}):
        cells = [text(share((map_id, 100, 0), "frame_share")), text(share((map_id, 100, 1), "frame_share")),
                 text(share((map_id, 75, 1), "frame_share")), text(share((map_id, 50, 1), "frame_share")),
                 text(share((map_id, 100, 1), "worst_frame_share"))]
        cells += [text(share((map_id, 100, 1), f"{kind}_share")) for kind in KINDS]
        print(f"| {MAPS.get(map_id, map_id)} ({map_id}) | " + " | ".join(cells) + " |")


def main():
    args = sys.argv[1:]
    if not args:
        sys.exit(__doc__)
    if args[0] == "--frame":
        frame_table(args[1:])
        return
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
