#!/usr/bin/env bash
# Renders one headless frame of the render gallery (every sprite, shape and particle emitter)
# to a PNG, without a display.
#
#   tools/screenshot.sh [OUT.png] [WIDTH HEIGHT]     (default: build/screenshots/gallery.png, 1280 720)
#
# Set BUILD_DIR to reuse a build folder (default: build/screenshot).
set -euo pipefail
cd "$(dirname "$0")/.."

out=${1:-build/screenshots/gallery.png}
width=${2:-1280}
height=${3:-720}
build=${BUILD_DIR:-build/screenshot}

if [ ! -f "$build/build.ninja" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTW_BUILD_BENCH=OFF >/dev/null
fi
cmake --build "$build" --target render_gallery_shot >/dev/null
mkdir -p "$(dirname "$out")"
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$build/tests/render/render_gallery_shot" "$out" "$width" "$height"
