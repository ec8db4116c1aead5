#!/usr/bin/env python3
"""Where the time of simulated runs goes: samples `tumblewreck --simulate` with perf (call
stacks by DWARF unwinding) and sorts every sample into one part of the game, then prints each
part's share of the whole process.

  tools/run_profile.py BINARY MAP VEHICLE [RUNS]          (default: 10 runs on seeds 1..RUNS)
  tools/run_profile.py --json BINARY MAP VEHICLE [RUNS]   the shares as one JSON line
  tools/run_profile.py --table BEFORE.jsonl [AFTER.jsonl] a Markdown table of such lines
                                                          (map/vehicle columns, before → after)

A sample goes to the first part below whose pattern names any frame of its stack, so a ray
cast made by the body's anti-tunnelling counts there and not in Box2D, and a contact report
Box2D calls back during its step counts as ours. Needs `perf` (linux-perf) and a kernel that
lets it sample (perf_event_paranoid at most 2).
"""
import collections
import json
import os
import re
import subprocess
import sys
import tempfile

PARTS = [
    ("loading the scene and templates", r"SceneManager::load_scene|TemplateLibrary|ObjectTree|JsonDocument|nlohmann.*parse"),
    ("the simulation's own watching (camera view, NaN checks)", r"ViewTally|nan_bodies|restless_part|facts_of"),
    ("body's anti-tunnelling rays", r"DontGoThroughThings"),
    ("contact reports and filter (ours, in the step)", r"ContactBook|WorldImpl::ShouldCollide|WorldImpl::SayGoodbye"),
    ("Box2D Step", r"b2World::Step"),
    ("pose sync before and after the step", r"WorldImpl::before_step|WorldImpl::after_step|Rigidbody::before_step|Rigidbody::after_step"),
    ("other physics queries (rays, overlaps)", r"PhysicsWorld::(raycast|overlap|any_overlap|sphere|circle|box)|b2World::(RayCast|QueryAABB)"),
    ("UI layout", r"UiCanvas::update_layout|UiDriver"),
    ("particles", r"ParticleSystem"),
    ("drawing", r"engine::RenderSystem|engine::Renderer|SDL_Render"),
    ("audio", r"engine::Audio|alSource|OpenAL|openal"),
    ("saving settings (SQLite)", r"SqlitePreferenceStore|sqlite3"),
    ("behaviours' fixed updates", r"::FixedUpdate\b|World::fixed_step"),
    ("behaviours' frame updates", r"::Update\b|::LateUpdate\b"),
    ("tweens, sequences, delayed calls", r"Tween|Sequence|Scheduler"),
    ("tearing down the run", r"World::tear_down|World::~World|World::flush_destroyed"),
    ("memory (malloc, free, new) elsewhere", r"malloc|_int_free|cfree|operator new|operator delete"),
    ("start-up (loader, libraries, components, fonts, sounds)", r"_dl_|dl_main|TTF_|Mix_|SDL_Init|register_\w*components|install_game_systems"),
]


def classify(stack):
    for name, pattern in COMPILED:
        if any(pattern.search(frame) for frame in stack):
            return name
    return "other"


COMPILED = [(name, re.compile(pattern)) for name, pattern in PARTS]


def profile(binary, map_id, vehicle, runs):
    with tempfile.TemporaryDirectory() as folder:
        data = os.path.join(folder, "perf.data")
        command = ["perf", "record", "-q", "-F", "1999", "--call-graph", "dwarf,32768", "-o", data, "--",
                   binary, "--simulate", "--map", str(map_id), "--vehicle", str(vehicle), "--runs", str(runs),
                   "--seed", "1", "--log-level", "error", "--data-dir", folder]
        subprocess.run(command, check=True, stdout=subprocess.DEVNULL,
                       env=dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy"))
        script = subprocess.run(["perf", "script", "-i", data, "-F", "ip,sym"], capture_output=True, text=True,
                                check=True).stdout
    counts = collections.Counter()
    stack = []
    for line in script.splitlines() + [""]:
        if line.strip():
            stack.append(line.strip())
        elif stack:
            counts[classify(stack)] += 1
            stack = []
    return counts


def table(paths):
    sides = [[json.loads(line) for line in open(path) if line.strip()] for path in paths]
    columns = [f"{row['map']}/{row['vehicle']}" for row in sides[0]]
    print("| part | " + " | ".join(columns) + " |")
    print("|---" * (len(columns) + 1) + "|")
    for name in sides[0][0]["shares"]:
        cells = []
        for k in range(len(columns)):
            values = [f"{side[k]['shares'].get(name, 0):.1f}" for side in sides if k < len(side)]
            cells.append(" → ".join(values))
        print(f"| {name} | " + " | ".join(cells) + " |")


def main():
    args = sys.argv[1:]
    if args[:1] == ["--table"]:
        table(args[1:])
        return
    as_json = args[:1] == ["--json"]
    if as_json:
        args = args[1:]
    if len(args) < 3:
        sys.exit(__doc__)
    binary, map_id, vehicle = args[0], int(args[1]), int(args[2])
    runs = int(args[3]) if len(args) > 3 else 10
    counts = profile(binary, map_id, vehicle, runs)
    total = sum(counts.values()) or 1
    shares = {name: round(100.0 * counts[name] / total, 1) for name, _ in PARTS + [("other", "")]}
    if as_json:
        print(json.dumps({"map": map_id, "vehicle": vehicle, "samples": total, "shares": shares}))
        return
    print(f"map {map_id}, vehicle {vehicle}, {runs} runs, {total} samples")
    for name, share in sorted(shares.items(), key=lambda item: -item[1]):
        print(f"{share:6.1f} %  {name}")


if __name__ == "__main__":
    main()
