#!/usr/bin/env bash
# Pictures of the desktop's house ads, drawn headless (no display needed): the interstitial while
# it counts down and once it can be closed, the rewarded ad before and after its reward, the
# app-open ad, and the banner strip over the main menu and over a run, in English, Spanish and
# Russian.
#
#   tools/house_ad_shots.sh [OUT_DIR] [SEED]
#
# Defaults: build/screenshots/house_ads, seed 1. Set BUILD_DIR to reuse a build folder (default:
# build/rel).
set -euo pipefail
cd "$(dirname "$0")/.."

out=${1:-build/screenshots/house_ads}
seed=${2:-1}
build=${BUILD_DIR:-build/rel}
if [ ! -f "$build/build.ninja" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
fi
cmake --build "$build" --target house_ads_shot >/dev/null
mkdir -p "$out"
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$build/tests/game/services/house_ads/house_ads_shot" "$out" "$seed"
