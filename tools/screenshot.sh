#!/usr/bin/env bash
# Renders a headless frame of the game to a PNG, without a display.
#
#   tools/screenshot.sh [OUT.png] [SECONDS] [more tumblewreck options...]
#
# Defaults: build/screenshots/shot.png after 3 s of virtual time. Examples:
#   tools/screenshot.sh gallery.png 0.5 --gallery      every sprite, shape, widget and particle kind
#   tools/screenshot.sh run.png 6 --seed 4             the game after six seconds
# Set BUILD_DIR to reuse a build folder (default: build/screenshot).
set -euo pipefail
cd "$(dirname "$0")/.."

out=${1:-build/screenshots/shot.png}
seconds=${2:-3}
shift $(( $# > 2 ? 2 : $# ))
build=${BUILD_DIR:-build/screenshot}

if [ ! -f "$build/build.ninja" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTW_BUILD_TESTS=OFF -DTW_BUILD_BENCH=OFF >/dev/null
fi
cmake --build "$build" --target tumblewreck >/dev/null
mkdir -p "$(dirname "$out")"
# A fresh save of its own (a --data-dir among the options wins): shots taken side by side never
# share a data folder, which the game refuses.
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$build/app/tumblewreck" --headless --mute --seed 1 \
  --data-dir "$data" --seconds "$seconds" --screenshot "$out" "$@"
echo "wrote $out"
