#!/bin/sh
# Writes the board deska.pcb (gEDA PCB's format, made by hand) the way pcb-rnd writes a board for a
# fab: its copper and drill files by the "gerber:fixed_topbottom" job (Debian: pcb-rnd). Run in
# this folder; keeps the copper layers and both drill files.
set -e
tmp=$(mktemp -d)
pcb-rnd -x cam gerber:fixed_topbottom --outfile "$tmp/deska" deska.pcb
for f in deska.top.gbr deska.bottom.gbr deska.plated-drill.cnc deska.unplated-drill.cnc; do
    cp "$tmp/$f" .
done
rm -r "$tmp"
