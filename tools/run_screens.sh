#!/usr/bin/env bash
# Renders the run screen headless at four moments of one run, to PNG: before launch, in flight,
# a hard hit with its points and the end panel after the tally.
#
#   tools/run_screens.sh [OUT_DIR] [more tumblewreck options, e.g. --map 2 --vehicle 3]
#
# Default OUT_DIR: build/screenshots. Each picture is its own headless run on seed 1 with a fresh
# save (the same run each time, so the moments belong together).
set -euo pipefail
cd "$(dirname "$0")/.."

out=${1:-build/screenshots}
shift $(( $# > 0 ? 1 : 0 ))
mkdir -p "$out"
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

shot() {  # name seconds [options]
  local name=$1 seconds=$2
  shift 2
  rm -rf "$data"/*
  tools/screenshot.sh "$out/$name.png" "$seconds" --data-dir "$data" "$@" >/dev/null
  echo "wrote $out/$name.png"
}

shot run_before_launch 1.0 "$@"
shot run_in_flight 2.6 --autolaunch 1 "$@"
# Backyard, seed 1: the body has just hit the ground hard and the hit's points show over it.
shot run_hit_points 5.0 --autolaunch 1 "$@"
shot run_end_panel 22 --autolaunch 1 "$@"
