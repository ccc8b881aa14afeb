#!/bin/sh
# Writes the board of ../pcb-rnd/deska.pcb (gEDA PCB's own format, made by hand) the way gEDA PCB
# writes a board for a fab, by its Gerber export (Debian: pcb-gtk 4.2.2). Run in this folder; keeps
# the copper layers and both drill files.
set -e
tmp=$(mktemp -d)
cp ../pcb-rnd/deska.pcb "$tmp/"
(cd "$tmp" && pcb -x gerber --gerberfile deska deska.pcb)
for f in deska.top.gbr deska.bottom.gbr deska.plated-drill.cnc deska.unplated-drill.cnc; do
    cp "$tmp/$f" .
done
rm -r "$tmp"
