#!/usr/bin/env bash
# Renders every map of the game headless, to PNG: the run screen before launch and the same run
# in the middle of its crash (a full bar, seed 1, a fresh save each time).
#
#   tools/map_screens.sh [OUT_DIR] [more tumblewreck options, e.g. --vehicle 3]
#
# Default OUT_DIR: build/screenshots/maps. Writes <ID>_<LevelName>_before.png and _mid.png.
set -euo pipefail
cd "$(dirname "$0")/.."

out=${1:-build/screenshots/maps}
shift $(( $# > 0 ? 1 : 0 ))
extra=("$@")
mkdir -p "$out"
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

shot() {  # file seconds [options]
  local file=$1 seconds=$2
  shift 2
  rm -rf "${data:?}"/*
  tools/screenshot.sh "$file" "$seconds" --data-dir "$data" "$@" >/dev/null
  echo "wrote $file"
}

maps=$(python3 -c 'import json; [print(m["ID"], m["LevelName"]) for m in json.load(open("assets/Data/Map.json"))]')
while read -r id name; do
  shot "$out/${id}_${name}_before.png" 1.0 --map "$id" "${extra[@]}"
  shot "$out/${id}_${name}_mid.png" 6.5 --map "$id" --autolaunch 1 "${extra[@]}"
done <<< "$maps"
