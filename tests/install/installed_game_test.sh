#!/usr/bin/env bash
# The game as `cmake --install` lays it out, run from where nothing leads back to the build:
# installed into a temporary prefix, the prefix moved to another folder (nothing of the install
# path is compiled in either), then started with a data folder of its own. The build folder is
# left as it is, so the rest of the suite runs on beside this test.
#   installed_game_test.sh BUILD_DIR SOURCE_DIR VERSION
set -euo pipefail
build=$1 source=$2 version=$3
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

cmake --install "$build" --prefix "$tmp/stage" --strip >/dev/null
mv "$tmp/stage" "$tmp/moved"
prefix=$tmp/moved
game=$prefix/bin/tumblewreck
id=io.github.tumblewreck.Tumblewreck

fail() { echo "FAIL: $*" >&2; exit 1; }

for file in bin/tumblewreck share/tumblewreck/Scenes/build.json share/tumblewreck/atlas/atlas.json \
            share/tumblewreck/sound/manifest.txt share/tumblewreck/$id.png share/applications/$id.desktop \
            share/metainfo/$id.metainfo.xml share/man/man6/tumblewreck.6 share/doc/tumblewreck/LICENSE \
            share/icons/hicolor/16x16/apps/$id.png share/icons/hicolor/512x512/apps/$id.png; do
  [ -s "$prefix/$file" ] || fail "the install has no $file"
done
# The atlas's loose sprites and the art's sources stay in the build.
[ ! -e "$prefix/share/tumblewreck/atlas/sprites" ] || fail "the loose sprites were installed"
[ ! -e "$prefix/share/tumblewreck/art" ] || fail "the art's SVG sources were installed"

# No folder of the build or the source tree's assets is written into the program.
for path in "$build/sound" "$build/assets/atlas" "$source/assets/"; do
  ! grep -qF "$path" "$game" || fail "the installed program holds the path $path"
done

[ "$("$game" --version)" = "tumblewreck $version" ] || fail "--version says '$("$game" --version)'"

out=$("$game" --headless --frames 30 --seed 1 --data-dir "$tmp/data")
grep -q "headless run finished after 30 frames" <<<"$out" || fail "the headless run did not finish: $out"
grep -qF "game files installed in $prefix/share/tumblewreck" "$tmp/data/tumblewreck.log" ||
  fail "the game did not read its installed files: $(grep -i 'game files' "$tmp/data/tumblewreck.log")"
! grep -qF "$build" "$tmp/data/tumblewreck.log" || fail "the log names the build folder"

tree=$("$game" --headless --ui-tree --seed 1 --log-level off --data-dir "$tmp/menu")
grep -q "MenuCanvas/MainMenu/BtnPlay  button  \[reachable\]" <<<"$tree" || fail "the installed game did not reach the main menu"

desktop-file-validate "$prefix/share/applications/$id.desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml" || fail "appstreamcli validate"
man --warnings -l "$prefix/share/man/man6/tumblewreck.6" 2>&1 >/dev/null | { ! grep .; } || fail "the man page has warnings"
echo "installed game: ok"
