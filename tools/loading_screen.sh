#!/usr/bin/env bash
# Pictures of the loading screen, the game's first screen, in English, Spanish and Russian: the
# game started headless on a fresh save on a device speaking each language, its frame written
# after FRAMES frames (default 3: the game scene read and checked, the bar at 0.6; the loading
# screen hands over on its 4th frame when no service keeps it waiting).
#
#   tools/loading_screen.sh [OUT_DIR] [WxH] [FRAMES]
#
# Defaults: build/screenshots/loading at 1280x720. Set BUILD_DIR to reuse a build folder
# (default: build/rel).
set -euo pipefail
cd "$(dirname "$0")/.."

out=${1:-build/screenshots/loading}
size=${2:-1280x720}
frames=${3:-3}
build=${BUILD_DIR:-build/rel}
if [ ! -f "$build/build.ninja" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
fi
cmake --build "$build" --target tumblewreck >/dev/null
mkdir -p "$out"
out=$(cd "$out" && pwd)

declare -A locales=([english]=en_US.UTF-8 [spanish]=es_ES.UTF-8 [russian]=ru_RU.UTF-8)
for language in english spanish russian; do
  data=$(mktemp -d)
  LC_ALL=${locales[$language]} SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$build/app/tumblewreck" --headless --mute \
    --seed 1 --size "$size" --frames "$frames" --log-level error --data-dir "$data" \
    --screenshot "$out/loading_${language}.png" >/dev/null
  rm -rf "$data"
  echo "wrote $out/loading_${language}.png"
done
