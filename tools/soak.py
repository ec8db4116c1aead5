#!/usr/bin/env python3
"""Soaks the game: many seeded `tumblewreck --simulate` runs over every map, vehicle, prop set,
force and stickman, on all cores, and names every run that went wrong with a one-line command
that plays it again:

  crash         the process ended with a non-zero exit or a signal (or printed too few runs)
  hang          the process printed nothing for longer than the wall-clock limit of one run
  never ends    `completed` false: the run stopped at the 60 s game-time cap
  NaN           `nan_positions` above 0

  tools/soak.py [BINARY] [--runs N] [--batch K] [--jobs J] [--seed S] [--run-limit SECONDS]
                [--maps 1,5] [--vehicles 0,4] [--props empty,1,2] [--forces 1,0.5]
                [--stickmen 1,2] [--out RUNS.jsonl]

BINARY defaults to the newest build*/app/tumblewreck. Each batch is one choice of map, vehicle,
props, force and stickman played on K seeds in a row by one process (`--runs K --seed S`), so
start-up is paid once per batch; batches take the seeds S, S+K, S+2K, ... so no seed repeats.
The choices are drawn at random (seeded by --seed) so that every map, vehicle, prop set, force
and stickman comes up about equally often. A process prints one line per run, in seed order, so
the run a crash or hang happened in is the one after the last line printed; that seed is then
played again on its own, and the reproducer is the single seed when it goes wrong again alone,
the whole batch when it only does after the runs before it. The rest of a broken batch is played
on. Exit code 0 when nothing was found, 1 otherwise, 2 for bad arguments.
"""
import argparse
import glob
import json
import os
import random
import re
import select
import shlex
import signal
import subprocess
import sys
import tempfile
import threading
import time
from concurrent.futures import ThreadPoolExecutor, as_completed

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
ENV = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")


def load_table(name):
    with open(os.path.join(ROOT, "assets", "Data", name)) as table:
        return json.load(table)


def default_binary():
    found = sorted(glob.glob(os.path.join(ROOT, "build*", "**", "app", "tumblewreck"), recursive=True),
                   key=os.path.getmtime)
    return found[-1] if found else None


def id_list(text, parse=int):
    return [parse(item) for item in text.split(",") if item]


def parse_arguments():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0],
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("binary", nargs="?", default=None, help="the game (default: newest build*/app/tumblewreck)")
    parser.add_argument("--runs", type=int, default=2000, help="runs in all (default 2000)")
    parser.add_argument("--batch", type=int, default=10, help="seeds per process (default 10)")
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 2, help="processes at once (default: every core)")
    parser.add_argument("--seed", type=int, default=1, help="first seed, also seeds the draw of choices (default 1)")
    parser.add_argument("--run-limit", type=float, default=20.0,
                        help="wall seconds one run may take before it counts as a hang (default 20)")
    parser.add_argument("--maps", type=id_list, default=None, help="map IDs (default: every map of Data/Map)")
    parser.add_argument("--vehicles", type=id_list, default=None, help="vehicle IDs (default: 0 and every vehicle)")
    parser.add_argument("--props", type=lambda text: text.split(","), default=None,
                        help="prop sets: 'empty' or a shop prop ID put in every slot (default: empty and 1..14)")
    parser.add_argument("--forces", type=lambda text: id_list(text, float), default=[1.0, 0.5], help="default 1,0.5")
    parser.add_argument("--stickmen", type=id_list, default=None, help="stickman IDs (default: every stickman)")
    parser.add_argument("--out", default=None, help="also write every run's JSON line to this file")
    arguments = parser.parse_args()
    arguments.binary = arguments.binary or default_binary()
    if not arguments.binary or not os.access(arguments.binary, os.X_OK):
        parser.error("no game binary: build first or name it")
    if arguments.runs < 1 or arguments.batch < 1 or arguments.jobs < 1:
        parser.error("--runs, --batch and --jobs must be at least 1")
    return arguments


def slot_count(binary, map_id):
    """The map's prop slots, as the game says when given too many props."""
    with tempfile.TemporaryDirectory() as data:
        done = subprocess.run([binary, "--simulate", "--map", str(map_id), "--props", ",".join(["1"] * 64),
                               "--log-level", "off", "--data-dir", data],
                              capture_output=True, text=True, env=ENV, timeout=60)
    found = re.search(r"has (\d+) prop slot", done.stderr + done.stdout)
    if not found:
        raise SystemExit(f"soak: cannot tell how many prop slots map {map_id} has: {done.stderr.strip()}")
    return int(found.group(1))


class Choice:
    def __init__(self, map_id, vehicle, props, force, stickman):
        self.map_id, self.vehicle, self.props, self.force, self.stickman = map_id, vehicle, props, force, stickman

    def arguments(self, seed, runs=1):
        words = ["--simulate", "--map", str(self.map_id), "--vehicle", str(self.vehicle),
                 "--stickman", str(self.stickman), "--force", f"{self.force:g}"]
        if self.props:
            words += ["--props", ",".join(str(p) for p in self.props)]
        words += ["--seed", str(seed)]
        if runs != 1:
            words += ["--runs", str(runs)]
        return words


def reproducer(binary, choice, seed, runs=1):
    words = [binary] + choice.arguments(seed, runs)
    return "SDL_VIDEODRIVER=dummy " + " ".join(shlex.quote(w) for w in words) + ' --data-dir "$(mktemp -d)"'


def signal_name(code):
    try:
        return signal.Signals(-code).name
    except ValueError:
        return f"signal {-code}"


def play(binary, choice, first_seed, runs, run_limit):
    """Plays `runs` seeds in one process. Returns (rows, trouble): rows are the parsed lines; trouble
    is None, or (kind, seed, detail) for the process that crashed or hung at `seed`."""
    rows = []
    with tempfile.TemporaryDirectory() as data, tempfile.TemporaryFile() as errors:
        command = [binary] + choice.arguments(first_seed, runs) + ["--log-level", "error", "--data-dir", data]
        process = subprocess.Popen(command, stdout=subprocess.PIPE, stderr=errors, env=ENV)
        pending = b""
        last_news = time.monotonic()
        stream = process.stdout.fileno()
        open_stream = True
        while open_stream:
            ready, _, _ = select.select([stream], [], [], 0.5)
            if ready:
                chunk = os.read(stream, 65536)
                if not chunk:
                    open_stream = False
                    continue
                pending += chunk
                *lines, pending = pending.split(b"\n")
                for line in lines:
                    if line.startswith(b"{"):
                        rows.append(json.loads(line))
                        last_news = time.monotonic()
            elif time.monotonic() - last_news > run_limit:
                process.kill()
                process.wait()
                return rows, ("hang", first_seed + len(rows), f"no run finished within {run_limit:g} s of wall time")
        code = process.wait()
        errors.seek(0)
        tail = errors.read().decode(errors="replace").strip().splitlines()[-3:]
    if code != 0 or len(rows) < runs:
        how = signal_name(code) if code < 0 else f"exit code {code}"
        if code == 0:
            how = f"exit code 0 after {len(rows)} of {runs} runs"
        return rows, ("crash", first_seed + len(rows), how + (": " + " | ".join(tail) if tail else ""))
    return rows, None


class Soak:
    def __init__(self, arguments):
        self.arguments = arguments
        self.lock = threading.Lock()
        self.rows = 0
        self.game_seconds = 0.0
        self.findings = []  # (kind, reproducer, detail)
        self.slowest = []   # (game_seconds, reproducer) of completed runs
        self.out = open(arguments.out, "w") if arguments.out else None

    def note_rows(self, choice, rows):
        binary = self.arguments.binary
        with self.lock:
            for row in rows:
                self.rows += 1
                self.game_seconds += row.get("game_seconds", 0)
                if self.out:
                    self.out.write(json.dumps(row) + "\n")
                command = reproducer(binary, choice, row["seed"])
                if not row.get("completed", False):
                    self.findings.append(("never ends", command, json.dumps(row.get("restless", {}))))
                elif row.get("game_seconds", 0) > 0:
                    self.slowest.append((row["game_seconds"], command))
                if row.get("nan_positions", 0) > 0:
                    self.findings.append(("NaN", command, f"{row['nan_positions']} positions not a number"))
            self.slowest = sorted(self.slowest, reverse=True)[:5]

    def batch(self, choice, first_seed):
        arguments = self.arguments
        seed, left = first_seed, arguments.batch
        while left > 0:
            rows, trouble = play(arguments.binary, choice, seed, left, arguments.run_limit)
            self.note_rows(choice, rows)
            if not trouble:
                break
            kind, bad_seed, detail = trouble
            _, alone = play(arguments.binary, choice, bad_seed, 1, arguments.run_limit)
            if alone and alone[0] == kind:
                command = reproducer(arguments.binary, choice, bad_seed)
            else:
                command = reproducer(arguments.binary, choice, seed, bad_seed - seed + 1)
                detail += f" (seed {bad_seed} alone does not; only after the seeds before it)"
            with self.lock:
                self.findings.append((kind, command, detail))
                self.rows += 1
            left -= bad_seed - seed + 1
            seed = bad_seed + 1


def choices(arguments, slots):
    maps = arguments.maps or [m["ID"] for m in load_table("Map.json")]
    vehicles = arguments.vehicles if arguments.vehicles is not None else [v["ID"] for v in load_table("VehicleShop.json")]
    props = arguments.props or ["empty"] + [str(p["ID"]) for p in load_table("Props.json") if p["ID"] > 0]
    stickmen = arguments.stickmen or [s["ID"] for s in load_table("StickShop.json")]
    draw = random.Random(arguments.seed)
    batches = (arguments.runs + arguments.batch - 1) // arguments.batch
    for _ in range(batches):
        map_id = draw.choice(maps)
        prop = draw.choice(props)
        chosen = [] if prop == "empty" else [int(prop)] * slots[map_id]
        yield Choice(map_id, draw.choice(vehicles), chosen, draw.choice(arguments.forces), draw.choice(stickmen))


def main():
    arguments = parse_arguments()
    started = time.monotonic()
    maps = arguments.maps or [m["ID"] for m in load_table("Map.json")]
    with ThreadPoolExecutor(max_workers=min(len(maps), arguments.jobs)) as pool:
        slots = dict(zip(maps, pool.map(lambda m: slot_count(arguments.binary, m), maps)))
    soak = Soak(arguments)
    planned = list(choices(arguments, slots))
    print(f"soak: {len(planned)} batches of {arguments.batch} seeds from seed {arguments.seed}, "
          f"{arguments.jobs} at once, {arguments.binary}", flush=True)
    report_every = max(1, len(planned) // 20)
    with ThreadPoolExecutor(max_workers=arguments.jobs) as pool:
        futures = [pool.submit(soak.batch, choice, arguments.seed + index * arguments.batch)
                   for index, choice in enumerate(planned)]
        for done, future in enumerate(as_completed(futures), 1):
            future.result()
            if done % report_every == 0:
                print(f"soak: {done}/{len(planned)} batches, {soak.rows} runs, {len(soak.findings)} found, "
                      f"{time.monotonic() - started:.0f} s", flush=True)
    wall = time.monotonic() - started
    if soak.out:
        soak.out.close()

    counts = {kind: 0 for kind in ("crash", "hang", "never ends", "NaN")}
    order = list(counts)
    for kind, command, detail in sorted(soak.findings, key=lambda finding: order.index(finding[0])):
        counts[kind] += 1
        print(f"{kind}: {command}\n    {detail}")
    if soak.slowest:
        print("slowest completed runs:")
        for seconds, command in soak.slowest:
            print(f"  {seconds:.1f} s: {command}")
    print(f"soak: {soak.rows} runs, {counts['crash']} crashes, {counts['hang']} hangs, "
          f"{counts['never ends']} never ending, {counts['NaN']} with NaN positions; "
          f"{soak.game_seconds:.0f} game seconds in {wall:.0f} s of wall time on {arguments.jobs} processes")
    return 1 if soak.findings else 0


if __name__ == "__main__":
    sys.exit(main())
