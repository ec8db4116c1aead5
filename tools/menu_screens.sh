#!/usr/bin/env bash
# Pictures of every screen and panel of the menus in English, Spanish and Russian, played from a
# UI script on a fresh save each: main menu, settings, the quit question, level select with a map
# card open, a locked map's refusals, the run set-up, the three shops, the prop view, pause, the
# tally, the map suggestion and the rate prompt (after six finished runs).
#
#   tools/menu_screens.sh [OUT_DIR] [WxH]
#
# Defaults: build/screenshots/menus at 1280x720; one contact sheet per language beside the
# pictures (ImageMagick's montage). Set BUILD_DIR to reuse a build folder (default: build/rel).
# No ad fills, so nothing covers the panels; BANNER=1 draws the house-ad banner strip over every
# picture instead (the full-screen ads still fail to show, so the script's taps land).
set -euo pipefail
cd "$(dirname "$0")/.."

out=${1:-build/screenshots/menus}
size=${2:-1280x720}
build=${BUILD_DIR:-build/rel}
if [ ! -f "$build/build.ninja" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
fi
cmake --build "$build" --target tumblewreck >/dev/null
mkdir -p "$out"
out=$(cd "$out" && pwd)

# The taps on the language button that reach each language from English.
declare -A taps=([english]=0 [spanish]=1 [russian]=2)

if [ "${BANNER:-0}" = 1 ]; then
  services='{"houseAds": {"fillRate": 1, "loadSeconds": 0.1, "displayFailureRate": 1}}'
else
  services='{"houseAds": {"fillRate": 0}}'
fi

throw() {  # one full-force run to its tally
  printf 'hold Space 0.42\nwait 22\n'
}

for language in english spanish russian; do
  script=$(mktemp)
  data=$(mktemp -d)
  echo "$services" > "$data/services.json"
  {
    echo "tap MenuCanvas/MainMenu/BtnSettings"
    echo "wait 0.4"
    for ((i = 0; i < taps[$language]; i++)); do echo "tap MenuCanvas/Settings/Panel/Language/BtnLanguage"; done
    echo "wait 0.2"
    echo "shot $out/${language}_01_settings.png"
    echo "press Escape"
    echo "wait 0.5"
    echo "shot $out/${language}_00_main_menu.png"
    echo "press Escape"
    echo "wait 0.4"
    echo "shot $out/${language}_02_quit_question.png"
    echo "press Escape"
    echo "tap MenuCanvas/MainMenu/BtnPlay"
    echo "wait 0.8"
    echo "shot $out/${language}_03_level_select.png"
    echo "tap MenuCanvas/LevelSelect/Maps/Grid/Map2"
    echo "wait 0.5"
    echo "tap MenuCanvas/LevelSelect/Maps/Grid/Map2/Lock/BtnBuy"
    echo "wait 0.1"
    echo "shot $out/${language}_04_map_card_not_enough_coins.png"
    echo "tap MenuCanvas/LevelSelect/Maps/Grid/Map2/PlayArea/Buttons/BtnTry"
    echo "wait 0.1"
    echo "shot $out/${language}_05_no_video.png"
    echo "wait 1.6"
    echo "tap MenuCanvas/LevelSelect/Maps/Grid/Map1"
    echo "wait 0.5"
    echo "tap MenuCanvas/LevelSelect/Maps/Grid/Map1/PlayArea/Buttons/BtnPlay"
    echo "wait 1"
    echo "shot $out/${language}_06_run_setup.png"
    echo "tap Canvas/Hud/Left/BtnVehicle"
    echo "wait 1.5"
    echo "shot $out/${language}_07_vehicle_shop.png"
    echo "press Escape"
    echo "wait 0.3"
    echo "tap Canvas/Hud/Left/BtnStickman"
    echo "wait 1.5"
    echo "shot $out/${language}_08_stickman_shop.png"
    echo "press Escape"
    echo "wait 0.3"
    echo "tap Canvas/Hud/Left/BtnProp/Button"
    echo "wait 1"
    echo "shot $out/${language}_09_prop_view.png"
    echo "tap RunRoot/Backyard/Slot2"
    echo "wait 1.5"
    echo "shot $out/${language}_10_prop_shop.png"
    echo "press Escape"
    echo "wait 0.3"
    echo "tap Canvas/Hud/PropPlacement/BtnDone"
    echo "wait 1.2"
    echo "press Escape"
    echo "wait 0.4"
    echo "shot $out/${language}_11_pause.png"
    echo "press Escape"
    echo "wait 0.3"
    throw
    echo "shot $out/${language}_12_tally.png"
    for run in 2 3 4 5; do echo "press Space"; echo "wait 1"; throw; done
    echo "shot $out/${language}_13_map_suggestion.png"
    echo "tap MenuCanvas/SuggestMap/Panel/BtnLater"
    echo "press Space"
    echo "wait 1"
    throw
    echo "wait 0.5"
    echo "shot $out/${language}_14_rate_prompt.png"
  } > "$script"
  SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$build/app/tumblewreck" --headless --mute --seed 1 --size "$size" \
    --log-level error --data-dir "$data" --ui-script "$script"
  rm -rf "$data" "$script"
  if command -v montage >/dev/null; then
    montage "$out/${language}"_[0-9]*.png -tile 4x -geometry 640x360+4+4 "$out/${language}_sheet.png"
  fi
  echo "wrote $out/${language}_*.png"
done
