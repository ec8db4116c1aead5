#!/usr/bin/env bash
# Pictures of the services' screens, drawn headless: the loading screen, the house ads (cards and
# banner, tools/house_ad_shots.sh) and the cross-promotion panel on the main menu and the end
# screen. The panel's pictures come from a web server on 127.0.0.1 this script starts, named by
# a configuration file it writes; the first launch downloads them into the data folder, the
# second shows them from there.
#
#   tools/service_screens.sh [OUT_DIR]
#
# Default OUT_DIR: build/screenshots/services. Set BUILD_DIR to reuse a build folder (default:
# build/rel). Needs ImageMagick (scripts/setup installs it) and python3.
set -euo pipefail
cd "$(dirname "$0")/.."

out=${1:-build/screenshots/services}
build=${BUILD_DIR:-build/rel}
if [ ! -f "$build/build.ninja" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
fi
cmake --build "$build" --target tumblewreck >/dev/null
mkdir -p "$out"
out=$(cd "$out" && pwd)
game=$(pwd)/$build/app/tumblewreck

BUILD_DIR=$build tools/loading_screen.sh "$out/loading" >/dev/null
BUILD_DIR=$build tools/house_ad_shots.sh "$out/house_ads" >/dev/null

work=$(mktemp -d)
server=
cleanup() {
  [ -n "$server" ] && kill "$server" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# What another game of the studio would send: an icon and a banner.
mkdir -p "$work/www"
convert -size 256x256 xc:none -fill '#2A2238' -draw "roundrectangle 8,8 248,248 48,48" \
  -fill '#FFD23F' -draw "circle 128,128 128,40" -fill '#2A2238' -pointsize 110 -gravity center \
  -annotate 0 "?" "$work/www/icon.png"
convert -size 640x120 xc:'#2FBFB0' -fill '#2A2238' -draw "rectangle 0,110 640,120" -fill white \
  -pointsize 40 -gravity center -annotate 0 "More games from the studio" "$work/www/banner.png"
port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
(cd "$work/www" && exec python3 -m http.server "$port" --bind 127.0.0.1) >/dev/null 2>&1 &
server=$!
for _ in $(seq 50); do
  python3 -c "import urllib.request; urllib.request.urlopen('http://127.0.0.1:$port/icon.png')" 2>/dev/null && break
  sleep 0.1
done

python3 - "$work/config.json" "$port" <<'PY'
import json, sys
site = "http://127.0.0.1:%s/" % sys.argv[2]
promotion = {"enableCrossPromotion": 1, "iconUrl": site + "icon.png", "bannerUrl": site + "banner.png",
             "menuShowIcon": 1, "settingShowBanner": 1, "endgameShowIcon": 1, "endgameShowBanner": 1,
             "timeIntersitialDefault": 600, "timeIntersitialIdle": 3600}
json.dump({"mobile_ads_android": json.dumps(promotion), "showads_aoa_android": 0}, open(sys.argv[1], "w"))
PY

mkdir -p "$work/data" "$out/cross_promotion"
echo '{"houseAds": {"fillRate": 0}}' > "$work/data/services.json"  # no house banner over the panel
cat > "$work/script.txt" <<SCRIPT
wait 1
shot $out/cross_promotion/main_menu.png
tap MenuCanvas/MainMenu/BtnPlay
wait 0.6
tap MenuCanvas/LevelSelect/Maps/Grid/Map1
wait 0.5
tap MenuCanvas/LevelSelect/Maps/Grid/Map1/PlayArea/Buttons/BtnPlay
wait 1
hold Space 0.42
wait 18
shot $out/cross_promotion/end_screen.png
SCRIPT
play() {
  SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$game" --headless --seed 1 --log-level error \
    --data-dir "$work/data" --remote-config "$work/config.json" --ui-script "$1" >/dev/null
}
printf 'wait 2\n' > "$work/download.txt"
play "$work/download.txt"  # downloads the pictures into the data folder
play "$work/script.txt"
echo "wrote $out/{loading,house_ads,cross_promotion}"
