#!/usr/bin/env bash
# Measures how runs feel: `tumblewreck --simulate` on seeds 1..10 for a map, a vehicle and a
# fill, and prints the medians (and worst cases) of what docs/content.md records.
#
#   tools/feel.sh [MAP] [VEHICLE] [FORCE] [RUNS]      defaults: 1 0 1 10
#   tools/feel.sh all-vehicles [MAP]                   every vehicle of the shop at a full bar
#
# Builds Release in build/feel (BUILD_DIR to change). Saves go to a throwaway folder.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD_DIR:-build/feel}
if [ ! -f "$build/build.ninja" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTW_BUILD_TESTS=OFF -DTW_BUILD_BENCH=OFF >/dev/null
fi
cmake --build "$build" --target tumblewreck >/dev/null
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

simulate() {  # map vehicle force runs
  SDL_VIDEODRIVER=dummy "$build/app/tumblewreck" --simulate --data-dir "$data" --log-level error \
    --map "$1" --vehicle "$2" --force "$3" --runs "$4" --seed 1
}

if [ "${1:-}" = "all-vehicles" ]; then
  map=${2:-1}
  for vehicle in $(seq 1 18); do simulate "$map" "$vehicle" 1 10; done | python3 tools/feel_summary.py
else
  simulate "${1:-1}" "${2:-0}" "${3:-1}" "${4:-10}" | python3 tools/feel_summary.py
fi
