#!/usr/bin/env python3
"""The layering check finds every fault planted in fixtures/upward, and only those."""
import os
import subprocess
import sys

here = os.path.dirname(os.path.abspath(__file__))
expected = [
    "engine/base/base.hpp:2: a public engine header includes <SDL.h>",
    "game/loose/loose.cpp:1: its folder is in no room of docs/architecture.md",
    "game/low/low.cpp:2: game/low includes game/high/high.hpp of game/high, a room above it",
    "game/low/CMakeLists.txt:2: tw_game_low of game/low links tw_game_high of game/high, a room above it",
    "4 faults against the order of rooms in docs/architecture.md",
]
done = subprocess.run([sys.executable, os.path.join(here, "check_rooms.py"), os.path.join(here, "fixtures", "upward")],
                      capture_output=True, text=True)
lines = done.stdout.splitlines()
if done.returncode != 1 or lines != expected:
    print(f"exit {done.returncode}; printed:", *lines, "expected:", *expected, sep="\n  ")
    sys.exit(1)
print("the planted faults are all found")
