# Run with KiCad 6 installed: python3 vyrob_desku.py OUT_DIR (Debian: kicad, its pcbnew module).
# The outputs list the footprints in an order of their own on each run; the holes are the same.
# Builds a two-layer test board with KiCad's own library (pcbnew) and writes it the way KiCad 6
# writes a board for a fab: the copper layers as Gerber X2, the plated and non-plated drill files as
# Excellon, in two of KiCad's drill formats. Also writes the holes as the board itself holds them
# (ocekavane.txt), for the tests to compare the files' reading with.
import math
import os
import sys

import pcbnew

out = os.path.abspath(sys.argv[1])
os.makedirs(out, exist_ok=True)

b = pcbnew.BOARD()
b.SetFileName(os.path.join(out, "deska.kicad_pcb"))
MM = pcbnew.FromMM


def P(x, y):
    return pcbnew.wxPoint(MM(x), MM(y))


def S(x, y):
    return pcbnew.wxSize(MM(x), MM(y))


# The board's origin in KiCad's page coordinates: the drill files and the expectations are relative
# to it, Y up.
OX, OY = 100.0, 150.0

gnd = pcbnew.NETINFO_ITEM(b, "GND")
b.Add(gnd)
sig = pcbnew.NETINFO_ITEM(b, "SIG")
b.Add(sig)

okraj = pcbnew.PCB_SHAPE(b)
okraj.SetShape(pcbnew.SHAPE_T_RECT)
okraj.SetStart(P(OX, OY - 40))
okraj.SetEnd(P(OX + 60, OY))
okraj.SetLayer(pcbnew.Edge_Cuts)
okraj.SetWidth(MM(0.1))
b.Add(okraj)

fp_index = [0]


def footprint(x, y, ref):
    fp = pcbnew.FOOTPRINT(b)
    fp.SetReference(ref)
    fp.SetPosition(P(x, y))
    b.Add(fp)
    return fp


def pad(fp, cislo, x, y, tvar, velikost, vrtani=None, ovalne=False, uhel=0.0, typ="pth", net=None,
        zaobleni=0.25):
    p = pcbnew.PAD(fp)
    p.SetNumber(str(cislo))
    p.SetShape(tvar)
    p.SetSize(S(*velikost))
    if tvar == pcbnew.PAD_SHAPE_ROUNDRECT:
        p.SetRoundRectRadiusRatio(zaobleni)
    if typ == "pth":
        p.SetAttribute(pcbnew.PAD_ATTRIB_PTH)
        p.SetLayerSet(pcbnew.PAD.PTHMask())
    elif typ == "npth":
        p.SetAttribute(pcbnew.PAD_ATTRIB_NPTH)
        p.SetLayerSet(pcbnew.PAD.UnplatedHoleMask())
    else:
        p.SetAttribute(pcbnew.PAD_ATTRIB_SMD)
        p.SetLayerSet(pcbnew.PAD.SMDMask())
    if vrtani is not None:
        p.SetDrillShape(pcbnew.PAD_DRILL_SHAPE_OBLONG if ovalne else pcbnew.PAD_DRILL_SHAPE_CIRCLE)
        p.SetDrillSize(S(*vrtani))
    fp.Add(p)
    p.SetPosition(P(x, y))
    p.SetOrientationDegrees(uhel)
    p.SetLocalCoord()
    if net is not None:
        p.SetNet(net)
    return p


# A DIP-8 of oval pads on 0.8 mm holes.
u1 = footprint(OX + 10, OY - 30, "U1")
for i in range(4):
    pad(u1, i + 1, OX + 10 + i * 2.54, OY - 30, pcbnew.PAD_SHAPE_OVAL if i else pcbnew.PAD_SHAPE_RECT,
        (1.6, 2.4), (0.8, 0.8), net=sig if i == 0 else None)
    pad(u1, 8 - i, OX + 10 + i * 2.54, OY - 22.38, pcbnew.PAD_SHAPE_OVAL, (1.6, 2.4), (0.8, 0.8),
        net=gnd if i == 0 else None)
# A header of round 1.7 mm pads on 1.0 mm holes.
j1 = footprint(OX + 30, OY - 30, "J1")
for i in range(3):
    pad(j1, i + 1, OX + 30, OY - 30 + i * 2.54, pcbnew.PAD_SHAPE_CIRCLE, (1.7, 1.7), (1.0, 1.0))
# Rounded rectangles, one turned by 45 degrees.
j2 = footprint(OX + 40, OY - 30, "J2")
pad(j2, 1, OX + 40, OY - 30, pcbnew.PAD_SHAPE_ROUNDRECT, (2.2, 2.2), (1.2, 1.2))
pad(j2, 2, OX + 44, OY - 30, pcbnew.PAD_SHAPE_ROUNDRECT, (2.2, 2.2), (1.2, 1.2), uhel=45)
# Slots: oval pads on oval holes, upright, lying and at 30 degrees.
j3 = footprint(OX + 10, OY - 12, "J3")
pad(j3, 1, OX + 10, OY - 12, pcbnew.PAD_SHAPE_OVAL, (1.8, 3.2), (1.0, 2.4), ovalne=True)
pad(j3, 2, OX + 16, OY - 12, pcbnew.PAD_SHAPE_OVAL, (3.2, 1.8), (2.4, 1.0), ovalne=True)
pad(j3, 3, OX + 22, OY - 12, pcbnew.PAD_SHAPE_OVAL, (1.8, 3.2), (1.0, 2.4), ovalne=True, uhel=30)
# Mounting holes without copper, and one SMD part (pads without holes).
for i, (x, y) in enumerate([(4, 4), (56, 4), (4, 36), (56, 36)]):
    m = footprint(OX + x, OY - y, "H%d" % (i + 1))
    pad(m, 1, OX + x, OY - y, pcbnew.PAD_SHAPE_CIRCLE, (3.2, 3.2), (3.2, 3.2), typ="npth")
r1 = footprint(OX + 40, OY - 15, "R1")
pad(r1, 1, OX + 39.1, OY - 15, pcbnew.PAD_SHAPE_ROUNDRECT, (1.0, 1.3), typ="smd")
pad(r1, 2, OX + 40.9, OY - 15, pcbnew.PAD_SHAPE_ROUNDRECT, (1.0, 1.3), typ="smd")

# Vias in a ground pour on the bottom, a track on each side.
for x, y in [(48, 8), (52, 8), (48, 12)]:
    v = pcbnew.PCB_VIA(b)
    v.SetPosition(P(OX + x, OY - y))
    v.SetDrill(MM(0.4))
    v.SetWidth(MM(0.8))
    v.SetViaType(pcbnew.VIATYPE_THROUGH)
    v.SetLayerPair(pcbnew.F_Cu, pcbnew.B_Cu)
    v.SetNet(gnd)
    b.Add(v)
for vrstva, (x1, y1, x2, y2), net in [(pcbnew.F_Cu, (10, 30, 30, 30), sig), (pcbnew.B_Cu, (10, 22.38, 48, 12), gnd)]:
    t = pcbnew.PCB_TRACK(b)
    t.SetStart(P(OX + x1, OY - y1))
    t.SetEnd(P(OX + x2, OY - y2))
    t.SetWidth(MM(0.25))
    t.SetLayer(vrstva)
    t.SetNet(net)
    b.Add(t)
zona = pcbnew.ZONE(b)
zona.SetLayer(pcbnew.B_Cu)
zona.SetNet(gnd)
obrys = zona.Outline()
obrys.NewOutline()
for x, y in [(44, 4), (58, 4), (58, 16), (44, 16)]:
    obrys.Append(MM(OX + x), MM(OY - y))
b.Add(zona)
b.GetDesignSettings().SetAuxOrigin(P(OX, OY))
# The pour is filled on the board as KiCad loads it from its file (a board built in memory has no
# project to fill with).
jmeno = b.GetFileName()
pcbnew.SaveBoard(jmeno, b)
b = pcbnew.LoadBoard(jmeno)
b.BuildConnectivity()
pcbnew.ZONE_FILLER(b).Fill(b.Zones())
pcbnew.SaveBoard(jmeno, b)

# The copper as Gerber X2 with the netlist attributes, 4.6 in millimetres; the same in KiCad's
# other forms: X1 (the attributes as G04 comments) with Protel's extensions, and X2 without
# aperture macros (rounded pads as regions).
for slozka, x2, bezMaker, protel in [("", True, False, False), ("x1", False, False, True),
                                     ("bez-maker", True, True, False)]:
    pc = pcbnew.PLOT_CONTROLLER(b)
    po = pc.GetPlotOptions()
    po.SetOutputDirectory(os.path.join(out, slozka))
    po.SetFormat(pcbnew.PLOT_FORMAT_GERBER)
    po.SetUseGerberX2format(x2)
    po.SetIncludeGerberNetlistInfo(True)
    po.SetUseGerberProtelExtensions(protel)
    po.SetDisableGerberMacros(bezMaker)
    po.SetGerberPrecision(6)
    po.SetPlotFrameRef(False)
    # No drill marks: KiCad's plot dialog offers none for Gerber (a marks' flash would be copper).
    po.SetDrillMarksType(0)
    po.SetUseAuxOrigin(True)
    for vrstva, jmeno in [(pcbnew.F_Cu, "F_Cu"), (pcbnew.B_Cu, "B_Cu")]:
        pc.SetLayer(vrstva)
        pc.OpenPlotfile(jmeno, pcbnew.PLOT_FORMAT_GERBER, jmeno)
        pc.PlotLayer()
    pc.ClosePlot()

# The drill files: millimetres with the decimal point and routed slots (KiCad's defaults), and
# inches without leading zeros with G85 slots, each as a plated and a non-plated file; and the
# plated and non-plated holes in one file (KiCad's "Merge PTH and NPTH holes into one file").
for slozka, metricke, format, slotyG85, spolecny in [
        ("mm", True, pcbnew.EXCELLON_WRITER.DECIMAL_FORMAT, False, False),
        ("palce", False, pcbnew.EXCELLON_WRITER.SUPPRESS_LEADING, True, False),
        ("spolecny", True, pcbnew.EXCELLON_WRITER.DECIMAL_FORMAT, False, True)]:
    cil = os.path.join(out, slozka)
    os.makedirs(cil, exist_ok=True)
    ew = pcbnew.EXCELLON_WRITER(b)
    ew.SetFormat(metricke, format, 3 if metricke else 2, 3 if metricke else 4)
    ew.SetOptions(False, False, P(OX, OY), spolecny)
    ew.SetRouteModeForOvalHoles(not slotyG85)
    ew.CreateDrillandMapFilesSet(cil, True, False)

# The holes as the board holds them, relative to the origin with Y up: kind, x, y, the hole's size
# along and across its own axes, its angle (degrees, counter-clockwise), the pad's size.
with open(os.path.join(out, "ocekavane.txt"), "w") as f:
    f.write("# druh x y vrtani_x vrtani_y uhel ploska_x ploska_y tvar\n")
    for fp in b.GetFootprints():
        for p in fp.Pads():
            if p.GetDrillSize().x == 0:
                continue
            pos = p.GetPosition()
            druh = "npth" if p.GetAttribute() == pcbnew.PAD_ATTRIB_NPTH else "pth"
            tvar = {pcbnew.PAD_SHAPE_CIRCLE: "kruh", pcbnew.PAD_SHAPE_OVAL: "oval",
                    pcbnew.PAD_SHAPE_RECT: "obdelnik", pcbnew.PAD_SHAPE_ROUNDRECT: "zaobleny"}[p.GetShape()]
            f.write("%s %.4f %.4f %.4f %.4f %.1f %.4f %.4f %s\n" % (
                druh, pcbnew.ToMM(pos.x) - OX, OY - pcbnew.ToMM(pos.y), pcbnew.ToMM(p.GetDrillSize().x),
                pcbnew.ToMM(p.GetDrillSize().y), p.GetOrientationDegrees(), pcbnew.ToMM(p.GetSize().x),
                pcbnew.ToMM(p.GetSize().y), tvar))
    for t in b.GetTracks():
        if isinstance(t, pcbnew.PCB_VIA):
            pos = t.GetPosition()
            f.write("via %.4f %.4f %.4f %.4f 0.0 %.4f %.4f kruh\n" % (
                pcbnew.ToMM(pos.x) - OX, OY - pcbnew.ToMM(pos.y), pcbnew.ToMM(t.GetDrillValue()),
                pcbnew.ToMM(t.GetDrillValue()), pcbnew.ToMM(t.GetWidth()), pcbnew.ToMM(t.GetWidth())))

# The plated drill file in every format KiCad's drill dialog offers: millimetres 3:3 and inches
# 2:4, with the decimal point, without leading zeros, without trailing zeros and with all zeros,
# each with KiCad's full header and with its minimal one (no comment says the format).
E = pcbnew.EXCELLON_WRITER
formaty = os.path.join(out, "formaty")
os.makedirs(formaty, exist_ok=True)
for jednotky, metricke, cela, desetinna in [("mm", True, 3, 3), ("palce", False, 2, 4)]:
    for jmeno, format in [("desetinna", E.DECIMAL_FORMAT), ("bez-vodicich", E.SUPPRESS_LEADING),
                          ("bez-koncovych", E.SUPPRESS_TRAILING), ("s-nulami", E.KEEP_ZEROS)]:
        for strucna in (False, True):
            docasna = os.path.join(formaty, "docasna")
            os.makedirs(docasna, exist_ok=True)
            ew = E(b)
            ew.SetFormat(metricke, format, cela, desetinna)
            ew.SetOptions(False, strucna, P(OX, OY), False)
            ew.SetRouteModeForOvalHoles(True)
            ew.CreateDrillandMapFilesSet(docasna, True, False)
            os.replace(os.path.join(docasna, "deska-PTH.drl"),
                       os.path.join(formaty, "%s-%s%s.drl" % (jednotky, jmeno, "-strucna" if strucna else "")))
            for zbytek in os.listdir(docasna):
                os.remove(os.path.join(docasna, zbytek))
            os.rmdir(docasna)

# The plated drill file from KiCad's absolute origin (the page's corner) while the copper comes from
# the auxiliary one: the mix-up the alignment onto the copper puts right.
absolutni = os.path.join(out, "absolutni")
os.makedirs(absolutni, exist_ok=True)
ew = E(b)
ew.SetFormat(True, E.DECIMAL_FORMAT, 3, 3)
ew.SetOptions(False, False, pcbnew.wxPoint(0, 0), False)
ew.SetRouteModeForOvalHoles(True)
ew.CreateDrillandMapFilesSet(absolutni, True, False)
os.remove(os.path.join(absolutni, "deska-NPTH.drl"))
