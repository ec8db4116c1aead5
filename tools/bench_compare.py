#!/usr/bin/env python3
"""Runs the benches of two builds in turns and prints, per benchmark, the median of each figure
and the after/before ratio, so a change is judged against a baseline measured in the same run.

  tools/bench_compare.py BEFORE_BUILD AFTER_BUILD [ROUNDS] [BENCH ...]
      BENCH: core, game, physics, prefs, render (default: all five), or frame (the frame bench;
      builds older than the render caches have none); ROUNDS default 3.

Wall times on a shared machine wander; the figures that count are the ratios each bench takes
inside one process (the game's step over Box2D's solve, our physics layer over raw Box2D) and
the after/before ratios of the medians.
"""
import json
import os
import statistics
import subprocess
import sys

before, after = sys.argv[1], sys.argv[2]
rounds = int(sys.argv[3]) if len(sys.argv) > 3 else 3
benches = sys.argv[4:] or ["core", "game", "physics", "prefs", "render"]
names = {"core": "core_bench", "game": "game_bench", "physics": "physics_bench", "prefs": "prefs_bench", "frame": "frame_bench",
         "render": "render_bench"}
skip = {"name", "run_name", "run_type", "repetitions", "repetition_index", "threads", "family_index",
        "per_family_instance_index", "time_unit", "iterations", "aggregate_name", "error_occurred",
        "error_message", "label"}


def run(build, bench):
    binary = os.path.join(build, "bench", bench, names[bench])
    done = subprocess.run([binary, "--benchmark_format=json"], capture_output=True, text=True,
                          env=dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy"))
    if done.returncode != 0:
        sys.exit(f"{binary} failed:\n{done.stderr}")
    return json.loads(done.stdout)["benchmarks"]


for bench in benches:
    figures = {"before": {}, "after": {}}
    for _ in range(rounds):
        for side, build in (("before", before), ("after", after)):
            for result in run(build, bench):
                for key, value in result.items():
                    if key not in skip and isinstance(value, (int, float)):
                        figures[side].setdefault((result["name"], key), []).append(value)
    print(f"== {bench} ({rounds} rounds each, medians)")
    for (name, key), values in sorted(figures["before"].items()):
        old = statistics.median(values)
        new_values = figures["after"].get((name, key))
        if not new_values:
            continue
        new = statistics.median(new_values)
        change = f"{new / old:.3f}" if old else "-"
        print(f"  {name:55s} {key:20s} before {old:12.4g}  after {new:12.4g}  after/before {change}")
