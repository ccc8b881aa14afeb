// A board as KiCad 6 itself writes it (tests/data/kicad6, made by vyrob_desku.py with KiCad's own
// pcbnew library): the copper as Gerber X2 with RoundRect and HorizOval macros, a pour and vias;
// plated and non-plated drill files in millimetres with routed slots and in inches without leading
// zeros with G85 slots; the plated file in every format KiCad offers; one file of both kinds; the
// copper also as X1 and without aperture macros. The drill files' holes are compared with the holes the board itself holds
// (ocekavane.txt, written from KiCad's board model, not from its drill writer), and the copper
// check with each pad's size.
#include "KontrolaMedi.h"

#include "Excellon.h"
#include "Gerber.h"
#include "ZarovnaniNaMed.h"

#include <QFile>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

namespace {
const QString kData = QStringLiteral(DIRKOMAT_TEST_DATA "/kicad6/");

// A hole of the board: millimetres from the board's origin, Y up; the hole's size along its own
// axes and their angle; the pad's size.
struct TOcekavany {
    std::string Druh; // pth, npth, via
    double X, Y, VrtaniX, VrtaniY, Uhel, PloskaX, PloskaY;
    bool Drazka() const { return std::abs(VrtaniX - VrtaniY) > 1e-6; }
    double Sirka() const { return std::min(VrtaniX, VrtaniY); }
};

std::vector<TOcekavany> Ocekavane() {
    QFile f(kData + QStringLiteral("ocekavane.txt"));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    std::istringstream in(f.readAll().toStdString());
    std::vector<TOcekavany> v;
    for (std::string radek; std::getline(in, radek);) {
        if (radek.empty() || radek[0] == '#') continue;
        std::istringstream r(radek);
        TOcekavany o;
        std::string tvar;
        r >> o.Druh >> o.X >> o.Y >> o.VrtaniX >> o.VrtaniY >> o.Uhel >> o.PloskaX >> o.PloskaY >> tvar;
        EXPECT_FALSE(r.fail()) << radek;
        v.push_back(o);
    }
    EXPECT_EQ(v.size(), 23u);
    return v;
}

double Prumer(const TExcellonData& d, std::uint8_t t) {
    for (const TExcellonNastroj& n : d.Nastroje)
        if (std::uint8_t(n.Cislo) == t) return n.PrumerMm;
    return 0;
}

// The file's holes against the board's: every plain hole once at its place with its size; every
// slot drilled from end to end along its axis with its width, as many hits as its length needs.
void OverOtvory(const TExcellonData& d, const std::vector<TOcekavany>& deska, bool prokovene,
                double tolerance) {
    std::vector<bool> pouzit(d.X.size());
    int drazek = 0;
    for (const TOcekavany& o : deska) {
        if ((o.Druh == "npth") == prokovene) continue;
        SCOPED_TRACE(o.Druh + " " + std::to_string(o.X) + " " + std::to_string(o.Y));
        if (!o.Drazka()) {
            int nalezeno = 0;
            for (std::size_t i = 0; i < d.X.size(); ++i)
                if (!pouzit[i] && d.Drazka[i] == 0 && std::abs(d.X[i] / 100.0 - o.X) <= tolerance &&
                    std::abs(-d.Y[i] / 100.0 - o.Y) <= tolerance) {
                    pouzit[i] = true;
                    ++nalezeno;
                    EXPECT_NEAR(Prumer(d, d.T[i]), o.VrtaniX, 0.003);
                }
            EXPECT_EQ(nalezeno, 1);
            continue;
        }
        // The slot's axis: the longer side of the hole, turned by its angle (counter-clockwise).
        ++drazek;
        const double delka = std::max(o.VrtaniX, o.VrtaniY) - o.Sirka();
        const double u = (o.Uhel + (o.VrtaniY > o.VrtaniX ? 90.0 : 0.0)) * M_PI / 180;
        const double ux = std::cos(u), uy = std::sin(u);
        std::vector<double> poloha; // of each hit along the axis from the centre
        for (std::size_t i = 0; i < d.X.size(); ++i) {
            const double dx = d.X[i] / 100.0 - o.X, dy = -d.Y[i] / 100.0 - o.Y;
            if (d.Drazka[i] == 0 || std::hypot(dx, dy) > delka / 2 + tolerance) continue;
            pouzit[i] = true;
            EXPECT_NEAR(dx * uy - dy * ux, 0.0, tolerance) << "a hit off the slot's axis";
            EXPECT_NEAR(Prumer(d, d.T[i]), o.Sirka(), 0.003);
            poloha.push_back(dx * ux + dy * uy);
        }
        ASSERT_EQ(poloha.size(), std::size_t(PocetZasahuDrazky(delka, o.Sirka(), VychoziHrebenDrazky)));
        std::sort(poloha.begin(), poloha.end());
        EXPECT_NEAR(poloha.front(), -delka / 2, tolerance);
        EXPECT_NEAR(poloha.back(), delka / 2, tolerance);
    }
    EXPECT_EQ(d.PocetDrazek, drazek);
    for (std::size_t i = 0; i < d.X.size(); ++i)
        EXPECT_TRUE(pouzit[i]) << "a hole the board has not: " << d.X[i] << ", " << -d.Y[i];
}

struct TKontrola {
    std::vector<std::int32_t> X{0}, Y{0};
    std::vector<std::uint8_t> T{0};
    TDataKontrolyMedi Data;
    TKontrola(const TExcellonData& d, const std::vector<const TGerberVrstva*>& vrstvy, double minimum) {
        X.insert(X.end(), d.X.begin(), d.X.end());
        Y.insert(Y.end(), d.Y.begin(), d.Y.end());
        T.insert(T.end(), d.T.begin(), d.T.end());
        for (const TExcellonNastroj& n : d.Nastroje) {
            Data.PrumerMm[std::uint8_t(n.Cislo)] = n.PrumerMm;
            Data.MaPrumer[std::uint8_t(n.Cislo)] = true;
        }
        Data.X = X.data(), Data.Y = Y.data(), Data.T = T.data();
        Data.Pocet = int(d.X.size());
        Data.Vrstvy = vrstvy;
        Data.MinMezikruziMm = minimum;
    }
};
} // namespace

TEST(DeskaKicad6, DrillFilesGiveTheBoardsHoles) {
    const std::vector<TOcekavany> deska = Ocekavane();
    for (const char* slozka : {"mm", "palce"}) {
        SCOPED_TRACE(slozka);
        const bool palce = std::string(slozka) == "palce";
        // Inches to a ten-thousandth (2.54 µm), the table to a hundredth of a millimetre.
        const double tolerance = palce ? 0.0076 : 0.005;
        const QString pth = kData + QString::fromLatin1(slozka) + QStringLiteral("/deska-PTH.drl");
        const QString npth = kData + QString::fromLatin1(slozka) + QStringLiteral("/deska-NPTH.drl");
        const TExcellonData plated = NactiExcellonSoubor(pth);
        EXPECT_TRUE(plated.FormatUplny());
        EXPECT_EQ(plated.Format.Palce, palce);
        OverOtvory(plated, deska, true, tolerance);
        const TExcellonData neplated = NactiExcellonSoubor(npth);
        OverOtvory(neplated, deska, false, tolerance);
        QFile a(pth), b(npth);
        ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
        EXPECT_EQ(ProkoveniExcellonu(a.readAll().toStdString(), pth), std::optional<bool>(true));
        EXPECT_EQ(ProkoveniExcellonu(b.readAll().toStdString(), npth), std::optional<bool>(false));
    }
}

TEST(DeskaKicad6, EveryHoleOnItsPadWithTheRingOfItsSize) {
    const std::vector<TOcekavany> deska = Ocekavane();
    const TGerberVrstva horni = NactiGerberSoubor(kData + QStringLiteral("deska-F_Cu.gbr"));
    const TGerberVrstva dolni = NactiGerberSoubor(kData + QStringLiteral("deska-B_Cu.gbr"));
    EXPECT_EQ(horni.Jmeno, QStringLiteral("Měď, horní (L1)"));
    EXPECT_EQ(dolni.Jmeno, QStringLiteral("Měď, dolní (L2)"));
    EXPECT_EQ(horni.Strana, TStranaVrstvy::Horni);
    EXPECT_EQ(dolni.Strana, TStranaVrstvy::Dolni);
    const TExcellonData d = NactiExcellonSoubor(kData + QStringLiteral("mm/deska-PTH.drl"));
    TKontrola k(d, {&horni, &dolni}, 0.15);
    TVysledekMedi v;
    KontrolaMedi(k.Data, v);
    // No fault: the SMD pads are no through-hole pads, the pour's vias sit in their own pads.
    EXPECT_EQ(v.Vad, 0);
    EXPECT_TRUE(v.Nalezy.empty());
    EXPECT_EQ(v.NaPloskach, int(d.X.size()));
    ASSERT_EQ(v.Otvory.size(), d.X.size() * 2);
    // Each hole's ring on both layers is its pad's narrower side less the hole's width, halved:
    // round, oval, rectangular and rounded pads alike, and the slots' hits in their oval pads. The
    // table holds a hole to a hundredth of a millimetre: the hits of the slot at 30 degrees (the
    // file's 21.65, 12.606) move by up to 0.005 mm in X and Y, their rings by as much as √2 times.
    for (std::size_t i = 0; i < d.X.size(); ++i) {
        const double x = d.X[i] / 100.0, y = -d.Y[i] / 100.0;
        const TOcekavany* o = nullptr;
        for (const TOcekavany& e : deska)
            if (e.Druh != "npth" && std::hypot(x - e.X, y - e.Y) <= std::max(e.VrtaniX, e.VrtaniY) / 2)
                o = &e;
        ASSERT_NE(o, nullptr) << x << ", " << y;
        const double ocekavane = (std::min(o->PloskaX, o->PloskaY) - o->Sirka()) / 2;
        for (int l = 0; l < 2; ++l) {
            const TMedOtvoru& m = v.Otvory[i * 2 + std::size_t(l)];
            EXPECT_EQ(m.Druh, TDruhMedi::Ploska) << x << ", " << y;
            if (o->Drazka() && o->Uhel != 0)
                EXPECT_NEAR(m.MezikruziMm, ocekavane, 0.0071) << x << ", " << y << " layer " << l;
            else // to the nanometre: the pad turned by 45 degrees too, whose corners the file rounds
                EXPECT_DOUBLE_EQ(m.MezikruziMm, std::round(ocekavane * 1e6) / 1e6)
                    << x << ", " << y << " layer " << l;
        }
    }
    // The drill file in inches: its 1.0 mm drill is 0.0394 in = 1.00076 mm, so the header's ring
    // in its 1.7 mm pads is 0.3496 mm, below a minimum of 0.35 and shown as below it. The three vias
    // in the bottom pour have 0.2 mm of their own pads there but the pour's copper all round: no fault.
    const TExcellonData palce = NactiExcellonSoubor(kData + QStringLiteral("palce/deska-PTH.drl"));
    TKontrola kp(palce, {&horni, &dolni}, 0.35);
    TVysledekMedi vp;
    KontrolaMedi(kp.Data, vp);
    int hlavicka = 0, vRozliteMedi = 0;
    for (const TNalezMedi& z : vp.Nalezy) {
        if (z.Druh == TDruhNalezu::VRozliteMedi) {
            ++vRozliteMedi;
            EXPECT_EQ(z.Vrstva, 1);
            EXPECT_LT(z.MezikruziMm, 0.35);
            EXPECT_GT(z.MezikruziKMediMm, 3.0);
            continue;
        }
        EXPECT_EQ(z.Druh, TDruhNalezu::MaleMezikruzi);
        EXPECT_EQ(z.MezikruziKMediMm, z.MezikruziMm); // no other copper comes near these pads' edges
        if (std::abs(z.X / 100.0 - 30) < 0.01) {
            ++hlavicka;
            EXPECT_NEAR(z.MezikruziMm, (1.7 - 0.0394 * 25.4) / 2, 0.001);
            EXPECT_EQ(TextMezikruzi(z.MezikruziMm), QStringLiteral("0.349"));
        }
    }
    EXPECT_EQ(hlavicka, 6); // three holes on two layers
    EXPECT_EQ(vRozliteMedi, 3);
    // The non-plated holes: no copper under them, and no fault.
    const TExcellonData npth = NactiExcellonSoubor(kData + QStringLiteral("mm/deska-NPTH.drl"));
    TKontrola kn(npth, {&horni, &dolni}, 0.15);
    kn.Data.Prokovene = false;
    TVysledekMedi vn;
    KontrolaMedi(kn.Data, vn);
    EXPECT_EQ(vn.Vad, 0);
    EXPECT_EQ(vn.NaPloskach, 0);
    EXPECT_EQ(vn.Nalezy.size(), npth.X.size() * 2);
    for (const TNalezMedi& z : vn.Nalezy)
        EXPECT_EQ(z.Druh, TDruhNalezu::Neprokoveny);
}

// The copper in KiCad's other forms gives the same check: X1 with the attributes as G04 comments
// and Protel's extensions to the nanometre, and X2 without aperture macros, where the rounded pads
// are regions with the pad's function, within the segments it draws arcs with.
TEST(DeskaKicad6, TheCopperInEachOfKiCadsFormsGivesTheSameRings) {
    const TExcellonData d = NactiExcellonSoubor(kData + QStringLiteral("mm/deska-PTH.drl"));
    auto kontrola = [&](const QString& horniSoubor, const QString& dolniSoubor) {
        const TGerberVrstva horni = NactiGerberSoubor(kData + horniSoubor);
        const TGerberVrstva dolni = NactiGerberSoubor(kData + dolniSoubor);
        EXPECT_EQ(horni.Jmeno, QStringLiteral("Měď, horní (L1)"));
        EXPECT_EQ(dolni.Strana, TStranaVrstvy::Dolni);
        EXPECT_TRUE(horni.Poznamka.isEmpty()) << horni.Poznamka.toStdString();
        TKontrola k(d, {&horni, &dolni}, 0.15);
        TVysledekMedi v;
        KontrolaMedi(k.Data, v);
        EXPECT_EQ(v.Vad, 0);
        std::vector<double> kruzi;
        for (const TMedOtvoru& m : v.Otvory)
            kruzi.push_back(m.MezikruziMm);
        return kruzi;
    };
    const std::vector<double> x2 = kontrola(QStringLiteral("deska-F_Cu.gbr"), QStringLiteral("deska-B_Cu.gbr"));
    ASSERT_EQ(x2.size(), 80u);
    EXPECT_EQ(kontrola(QStringLiteral("x1/deska-F_Cu.gtl"), QStringLiteral("x1/deska-B_Cu.gbl")), x2);
    const std::vector<double> bezMaker =
        kontrola(QStringLiteral("bez-maker/deska-F_Cu.gbr"), QStringLiteral("bez-maker/deska-B_Cu.gbr"));
    ASSERT_EQ(bezMaker.size(), x2.size());
    // Without macros KiCad draws a turned oval's round ends as segments: a slot's end hit there
    // meets them some nanometres off the arc.
    for (std::size_t i = 0; i < x2.size(); ++i)
        EXPECT_NEAR(bezMaker[i], x2[i], 0.0001) << "hole " << i / 2 + 1 << " layer " << i % 2;
}

// Every format KiCad's drill dialog offers, with its full header and with its minimal one (which
// states the units and zeros but not the digits): the same holes, slots and sizes as the file in
// millimetres with the decimal point. Without the digits the reader picks the likeliest reading.
TEST(DeskaKicad6, EveryDrillFormatOfKiCadGivesTheSameHoles) {
    const TExcellonData vzor = NactiExcellonSoubor(kData + QStringLiteral("mm/deska-PTH.drl"));
    ASSERT_EQ(vzor.X.size(), 40u);
    for (const char* jednotky : {"mm", "palce"})
        for (const char* format : {"desetinna", "bez-vodicich", "bez-koncovych", "s-nulami"})
            for (const bool strucna : {false, true}) {
                const QString jmeno = QStringLiteral("%1-%2%3.drl")
                                          .arg(QLatin1String(jednotky), QLatin1String(format),
                                               strucna ? QStringLiteral("-strucna") : QString());
                SCOPED_TRACE(jmeno.toStdString());
                const TExcellonData d = NactiExcellonSoubor(kData + QStringLiteral("formaty/") + jmeno);
                EXPECT_EQ(d.X, vzor.X);
                EXPECT_EQ(d.Y, vzor.Y);
                EXPECT_EQ(d.T, vzor.T);
                EXPECT_EQ(d.Drazka, vzor.Drazka);
                EXPECT_EQ(d.Format.Palce, std::string(jednotky) == "palce");
                EXPECT_TRUE(d.JednotkyUvedeny);
                // A full header says the digits in its comment; a decimal point needs none.
                EXPECT_EQ(d.FormatUplny(), !strucna || std::string(format) == "desetinna")
                    << d.Poznamka.toStdString();
                ASSERT_EQ(d.Nastroje.size(), vzor.Nastroje.size());
                for (std::size_t i = 0; i < d.Nastroje.size(); ++i)
                    EXPECT_NEAR(d.Nastroje[i].PrumerMm, vzor.Nastroje[i].PrumerMm, 0.003);
            }
}

// KiCad's "Merge PTH and NPTH holes into one file": the file says MixedPlating and marks each
// tool; its mounting holes are checked as non-plated, its other holes as plated.
TEST(DeskaKicad6, AFileOfBothKindsChecksEachDrillAsItsOwnWordsSay) {
    const std::vector<TOcekavany> deska = Ocekavane();
    const QString cesta = kData + QStringLiteral("spolecny/deska.drl");
    const TExcellonData d = NactiExcellonSoubor(cesta);
    const TProkoveniSouboru p = ProkoveniSouboruExcellonu(cesta);
    EXPECT_EQ(p.Soubor, std::nullopt);
    std::vector<int> neprokovene;
    for (int t = 0; t < 256; ++t)
        if (p.Neprokovene[std::size_t(t)]) neprokovene.push_back(t);
    ASSERT_EQ(neprokovene.size(), 1u);
    EXPECT_DOUBLE_EQ(Prumer(d, std::uint8_t(neprokovene[0])), 3.2);
    // The separate files: the plated one names no tool, the non-plated one its only tool.
    EXPECT_EQ(ProkoveniSouboruExcellonu(kData + QStringLiteral("mm/deska-PTH.drl")).Neprokovene,
              (std::array<bool, 256>{}));
    EXPECT_TRUE(ProkoveniSouboruExcellonu(kData + QStringLiteral("mm/deska-NPTH.drl")).Neprokovene[1]);

    const TGerberVrstva horni = NactiGerberSoubor(kData + QStringLiteral("deska-F_Cu.gbr"));
    const TGerberVrstva dolni = NactiGerberSoubor(kData + QStringLiteral("deska-B_Cu.gbr"));
    TKontrola k(d, {&horni, &dolni}, 0.15);
    k.Data.Prokovene = p.Soubor.value_or(true);
    k.Data.NeprokoveneVrtaky = p.Neprokovene;
    TVysledekMedi v;
    KontrolaMedi(k.Data, v);
    EXPECT_EQ(v.Vad, 0);
    ASSERT_EQ(v.Nalezy.size(), 8u); // four mounting holes on two layers
    for (const TNalezMedi& z : v.Nalezy) {
        EXPECT_EQ(z.Druh, TDruhNalezu::Neprokoveny);
        EXPECT_EQ(z.T, neprokovene[0]);
    }
    // The same file checked as all plated (what it was before): its mounting holes are faults.
    k.Data.NeprokoveneVrtaky = {};
    KontrolaMedi(k.Data, v);
    EXPECT_EQ(v.Vad, 8);
}

// A tool's word counts for the tool it stands before, in the header only.
TEST(DeskaKicad6, ToolsNamedNonPlatedInTheHeader) {
    const std::string soubor = "M48\n"
                               "; #@! TA.AperFunction,NonPlated,NPTH,ComponentDrill\n"
                               "T3C3.2\n"
                               "; #@! TA.AperFunction,Plated,PTH,ComponentDrill\n"
                               "T4C0.8\n"
                               "T260F00S00C1.5\n"
                               ";  #@! ta.aperfunction, nonplated,NPTH\n"
                               "T7F00S00C2.0\n"
                               "%\n"
                               "; #@! TA.AperFunction,NonPlated,NPTH,ComponentDrill\n"
                               "T4\nX1Y1\nM30\n";
    const std::array<bool, 256> n = NeprokoveneVrtakyExcellonu(soubor);
    std::vector<int> t;
    for (int i = 0; i < 256; ++i)
        if (n[std::size_t(i)]) t.push_back(i);
    EXPECT_EQ(t, (std::vector<int>{3, 7}));
}

// A tool above 255 named non-plated is so on the drill the import stores it as.
TEST(DeskaKicad6, ANonPlatedToolAbove255IsItsImportedDrill) {
    const std::string soubor = "M48\nMETRIC\n"
                               "; #@! TA.AperFunction,NonPlated,NPTH,ComponentDrill\n"
                               "T257C3.2\n"
                               "; #@! TA.AperFunction,Plated,PTH,ComponentDrill\n"
                               "T1C0.8\n"
                               "%\nT1\nX1.0Y1.0\nT257\nX5.0Y5.0\nM30\n";
    const std::array<bool, 256> n = NeprokoveneVrtakyExcellonu(soubor);
    const TExcellonData d = NactiExcellon(soubor);
    ASSERT_EQ(d.T.size(), 2u);
    EXPECT_FALSE(n[d.T[0]]);
    EXPECT_TRUE(n[d.T[1]]);
    EXPECT_EQ(std::count(n.begin(), n.end(), true), 1);
}

// The most common mix-up: the drill file written from KiCad's absolute origin (the page's corner,
// Y down), the copper from the auxiliary one. The alignment finds the shift between them and
// nothing else.
TEST(DeskaKicad6, ADrillFileFromTheAbsoluteOriginIsShiftedOntoThePads) {
    const TExcellonData d = NactiExcellonSoubor(kData + QStringLiteral("absolutni/deska-PTH.drl"));
    const TGerberVrstva horni = NactiGerberSoubor(kData + QStringLiteral("deska-F_Cu.gbr"));
    const TGerberVrstva dolni = NactiGerberSoubor(kData + QStringLiteral("deska-B_Cu.gbr"));
    std::vector<std::int32_t> X{0}, Y{0};
    X.insert(X.end(), d.X.begin(), d.X.end());
    Y.insert(Y.end(), d.Y.begin(), d.Y.end());
    const TZarovnani z = NajdiZarovnani(X.data(), Y.data(), int(d.X.size()), {&horni, &dolni});
    EXPECT_TRUE(z.Nalezeno);
    EXPECT_EQ(z.Popis, QStringLiteral("posun X \u2212100.00 mm, Y +150.00 mm"));
    EXPECT_EQ(z.PodilPred, 0.0);
    EXPECT_EQ(z.Podil, 1.0);
}

// A ring is shown to a thousandth and never wider than it is.
TEST(DeskaKicad6, RingTextRoundsDown) {
    const struct {
        double Mm;
        const char* Text;
    } pripady[] = {{0.3496, "0.349"},  {(1.7 - 1.0) / 2, "0.350"}, {0.35, "0.350"}, {0.2, "0.200"},
                   {-1.425, "-1.425"}, {-0.0004, "-0.001"},       {0.0, "0.000"},  {1.9999999, "1.999"}};
    for (const auto& p : pripady)
        EXPECT_EQ(TextMezikruzi(p.Mm), QString::fromLatin1(p.Text)) << p.Mm;
    EXPECT_EQ(TextMezikruzi(std::nan("")), QString());
}
