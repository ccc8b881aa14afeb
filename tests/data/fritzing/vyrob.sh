#!/bin/sh
# Writes the board deska.fz (Fritzing's sketch format, made by hand: a two-layer 50 × 30 mm board,
# two resistors with 400 and 300 mil pin spacing, a 5 mm LED, a via and a mounting hole) the way
# Fritzing writes a board for a fab, by its own batch export "-gerber" (Debian: fritzing 0.9.6,
# which needs no display with QT_QPA_PLATFORM=offscreen). Run in this folder; keeps the copper, the
# top mask, the outline and the drill file. Fritzing numbers the plated tools in an order of its own
# on each run; the holes are the same.
set -e
tmp=$(mktemp -d)
mkdir "$tmp/home"
# Fritzing's launcher sets up its parts in the home folder, then starts the program without its
# arguments: run once to set up, then the program itself.
HOME="$tmp/home" QT_QPA_PLATFORM=offscreen timeout 60 fritzing >/dev/null 2>&1 || true
(cd "$tmp" && zip -q deska.fzz -j "$OLDPWD/deska.fz")
HOME="$tmp/home" QT_QPA_PLATFORM=offscreen "$tmp/home/.local/lib/fritzing/app/Fritzing" -gerber "$tmp" >/dev/null 2>&1
for f in deska_copperTop.gtl deska_copperBottom.gbl deska_maskTop.gts deska_contour.gm1 deska_drill.txt; do
    cp "$tmp/$f" .
done
rm -r "$tmp"
