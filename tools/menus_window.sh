#!/usr/bin/env bash
# Plays the menus in a real window on a virtual X server, as a player would: once with the mouse
# only, once with the keyboard only, each on a fresh save, saving a picture of the screen after
# every step and a contact sheet of each pass.
#
#   tools/menus_window.sh [OUT_DIR]
#
# Default OUT_DIR: build/screenshots/window. Needs a built game (GAME, default build/rel/app/
# tumblewreck), xvfb, xdotool and imagemagick (scripts/setup installs them). The window is
# 1280x720 at the screen's corner; the mouse pass clicks where the buttons are drawn at that size
# (--ui-tree prints where each reachable button is).
set -euo pipefail
cd "$(dirname "$0")/.."

out=${1:-build/screenshots/window}
game=${GAME:-build/rel/app/tumblewreck}
mkdir -p "$out"
out=$(cd "$out" && pwd)
work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

Xvfb -displayfd 3 -screen 0 1280x720x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
pids+=($!)
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(head -n1 "$work/display")"

step=0
shot() { step=$((step + 1)); import -window root "$out/$pass-$(printf %02d $step)-$1.png"; }
click() { xdotool mousemove "$1" "$2" click 1; sleep "${3:-0.8}"; }
key() { xdotool key "$@"; sleep 0.35; }
hold() { xdotool "$1" "$2"; sleep 0.39; xdotool "${1/down/up}" "$2"; }

open_game() {
  # The menus without house ads: every video and interstitial finishes at once, so no card
  # comes over a click (tools/house_ad_shots.sh and the ads' tests play the ads).
  mkdir -p "$work/$pass"
  echo '{"houseAds": {"fillRate": 0}}' > "$work/$pass/services.json"
  SDL_AUDIODRIVER=dummy "$game" --data-dir "$work/$pass" --seed 3 >"$work/$pass.log" 2>&1 &
  pids+=($!)
  sleep 3
}

pass=mouse
open_game
shot main_menu
click 84 610; shot settings
click 740 190 0.5; shot sound_off          # the sound switch
click 740 190 0.5
click 750 372 0.5; shot render_scale_75     # the render scale: 75 %, 50 %, back to 100 %
click 750 372 0.5; shot render_scale_50
click 750 372 0.5
click 906 79; shot settings_closed           # the cross
click 640 450 1.2; shot level_select
click 1220 650 0.6; shot next_maps          # the right arrow
click 60 650 0.6
click 201 354 0.6; shot card_open
click 201 571 2; shot run_setup
click 80 496 1.6; shot vehicle_shop         # the vehicle button
click 1178 194 0.6                          # the shop's cross
xdotool mousemove 640 636 mousedown 1; sleep 0.39; xdotool mouseup 1
sleep 16; shot tally
click 988 56; shot pause
click 640 502 1.2; shot back_at_level_select
click 64 56 1; shot main_menu_again
click 1196 610; shot quit_question
click 515 430 1.5                           # yes
kill -0 "${pids[-1]}" 2>/dev/null && echo "the mouse pass: the game did not quit" >&2

pass=keyboard
step=0
open_game
shot main_menu
key Tab; shot focus_on_play
key Tab; key Tab; key Tab; shot focus_moved
key Escape; shot quit_question
key Escape
key Return; sleep 0.8; shot level_select
key Right; key Right; shot next_maps
key Left; key Left
key Tab; key Tab; shot focus_on_first_map
key Return; sleep 0.5; shot card_open
key shift+Tab; key shift+Tab; key shift+Tab; key shift+Tab; shot focus_on_play
key Return; sleep 2; shot run_setup
key Right; key Right; shot other_pose
key Escape; shot pause
key Escape; sleep 0.4; shot resumed
hold keydown space
sleep 16; shot tally
key Escape; shot pause_over_tally
key Down; key Down; key Down; shot focus_on_level_select
key Return; sleep 1.2; shot back_at_level_select
key Escape; sleep 1; shot main_menu_again
key Escape; shot quit_question
key Return; sleep 1.5
kill -0 "${pids[-1]}" 2>/dev/null && echo "the keyboard pass: the game did not quit" >&2

for pass in mouse keyboard; do
  montage "$out/$pass"-[0-9]*.png -tile 5x -geometry 512x288+3+3 "$out/$pass-sheet.png"
done
echo "wrote $out/{mouse,keyboard}-*.png"
