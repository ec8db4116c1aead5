#!/usr/bin/env bash
# Pictures of the showcase behind the main menu and behind level select, on each of its scenes,
# played headless from a UI script. Each seed shows one random scene behind the main menu and
# another behind level select (the showcase starts again when it opens); the tool tries seeds
# until every scene has both pictures, naming them after the scene the game logged.
#
#   tools/showcase_screens.sh [OUT_DIR] [WxH]
#
# Defaults: build/screenshots/showcase at 1280x720, with a contact sheet (ImageMagick's montage).
# Set BUILD_DIR to reuse a build folder (default: build/rel); WAIT for the seconds each picture
# waits after its panel opens (default 1.6: the rider has crashed and the bodies still move).
set -euo pipefail
cd "$(dirname "$0")/.."

out=${1:-build/screenshots/showcase}
size=${2:-1280x720}
build=${BUILD_DIR:-build/rel}
wait_s=${WAIT:-1.6}
scenes=(Ramp Ledge Sawyard)
if [ ! -f "$build/build.ninja" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
fi
cmake --build "$build" --target tumblewreck >/dev/null
mkdir -p "$out"
out=$(cd "$out" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

missing() {
  for scene in "${scenes[@]}"; do
    for panel in main_menu level_select; do
      [ -f "$out/${panel}_${scene}.png" ] || return 0
    done
  done
  return 1
}

rm -f "$out"/main_menu_*.png "$out"/level_select_*.png
for seed in $(seq 1 40); do
  missing || break
  mkdir -p "$work/data"
  echo '{"houseAds": {"fillRate": 0}}' > "$work/data/services.json"
  printf 'wait %s\nshot %s\ntap MenuCanvas/MainMenu/BtnPlay\nwait %s\nshot %s\n' \
    "$wait_s" "$work/main_menu.png" "$wait_s" "$work/level_select.png" > "$work/script"
  SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$build/app/tumblewreck" --headless --mute --seed "$seed" \
    --size "$size" --log-level info --data-dir "$work/data" --ui-script "$work/script" 2> "$work/log" >/dev/null || true
  mapfile -t shown < <(sed -n 's/.*showcase: scene \([A-Za-z]*\),.*/\1/p' "$work/log")
  panels=(main_menu level_select)
  for i in 0 1; do
    scene=${shown[$i]:-}
    target="$out/${panels[$i]}_${scene}.png"
    if [ -n "$scene" ] && [ -f "$work/${panels[$i]}.png" ] && [ ! -f "$target" ]; then
      cp "$work/${panels[$i]}.png" "$target"
      echo "seed $seed: ${panels[$i]} on $scene"
    fi
  done
  rm -rf "$work/data" "$work"/*.png
done
if missing; then
  echo "showcase_screens: not every scene came up on seeds 1..40" >&2
  exit 1
fi
if command -v montage >/dev/null; then
  montage "$out"/main_menu_*.png "$out"/level_select_*.png -tile 3x -geometry 640x360+4+4 "$out/sheet.png"
fi
echo "wrote $out"
