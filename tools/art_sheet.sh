#!/usr/bin/env bash
# A contact sheet of the game's art, to look at many pictures at once: every SVG is rendered
# with rsvg-convert (as the atlas build does), fitted into a square cell and labelled with its
# name and native size; ImageMagick's montage lays the cells out on a neutral grey.
#
#   tools/art_sheet.sh [-o sheet.png] [-c cell_px] [-w columns] [file.svg | pattern ...]
#
# With no files it takes every assets/art/*.svg. A small cell (-c 64) shows how the art reads at
# the size the menus draw icons and cards. Both tools come with scripts/setup.
set -euo pipefail

out=/tmp/art_sheet.png
cell=128
columns=10
while getopts "o:c:w:h" opt; do
  case $opt in
    o) out=$OPTARG ;;
    c) cell=$OPTARG ;;
    w) columns=$OPTARG ;;
    *) sed -n '2,9p' "$0"; exit 2 ;;
  esac
done
shift $((OPTIND - 1))

here=$(cd "$(dirname "$0")/.." && pwd)
if [ $# -eq 0 ]; then
  set -- "$here"/assets/art/*.svg
fi
for tool in rsvg-convert montage; do
  command -v "$tool" >/dev/null || { echo "art_sheet: $tool is missing (run scripts/setup)" >&2; exit 1; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
labels=()
n=0
for svg in "$@"; do
  name=$(basename "$svg" .svg)
  size=$(grep -o '<svg[^>]*>' "$svg" | head -1 | sed -n 's/.* width="\([0-9.]*\)[^"]*".* height="\([0-9.]*\)[^"]*".*/\1x\2/p')
  png=$(printf '%s/%04d.png' "$work" "$n")
  # Art that fits the cell stays at its native size (as the menus draw it at 720 p); bigger art is
  # fitted by its longer side.
  fit=(--keep-aspect-ratio --width "$cell" --height "$cell")
  w=${size%x*}; h=${size#*x}
  if [ -n "$size" ] && [ "${w%.*}" -le "$cell" ] && [ "${h%.*}" -le "$cell" ]; then fit=(--zoom 1); fi
  if ! rsvg-convert "${fit[@]}" --format png --output "$png" "$svg"; then
    echo "art_sheet: $svg does not render" >&2
    exit 1
  fi
  # Small cells have room for the name only.
  if [ "$cell" -ge 100 ]; then label="$name ${size:-?}"; else label=$name; fi
  labels+=(-label "$label" "$png")
  n=$((n + 1))
done

points=$((cell / 14)); [ "$points" -lt 7 ] && points=7; [ "$points" -gt 11 ] && points=11
montage -background '#8A7FA0' -fill '#FFF8EC' -pointsize "$points" "${labels[@]}" \
  -tile "${columns}x" -geometry "${cell}x${cell}>+10+6" "$out"
echo "art_sheet: $n pictures in $out"
