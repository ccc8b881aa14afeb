// The ring to the copper around a hole: against rings worked out from circles and rectangles by
// hand, through the chords of large arcs, and the same from the square about each hole as from the
// whole layer's union.
#include "MedStrany.h"

#include "Gerber.h"
#include "KontrolaMedi.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {
std::string S(double mm) {
    return std::to_string(std::llround(mm * 1e6));
}
std::string Bod(double x, double y) {
    return "X" + S(x) + "Y" + S(y);
}
std::string Flash(double x, double y) {
    return Bod(x, y) + "D03*\n";
}
std::string Tah(double x0, double y0, double x1, double y1) {
    return Bod(x0, y0) + "D02*\n" + Bod(x1, y1) + "D01*\n";
}
std::string Obdelnik(double x0, double y0, double x1, double y1) {
    return "G36*\n" + Bod(x0, y0) + "D02*\n" + Bod(x1, y0) + "D01*\n" + Bod(x1, y1) + "D01*\n" + Bod(x0, y1) +
           "D01*\n" + Bod(x0, y0) + "D01*\nG37*\n";
}

// Pads (D10 a round one of 1.6 mm, D11 a via of 0.6 mm), tracks (D12, 1 mm; D13, 0.3 mm) and pours:
// the pads as an X2 file names them, the pours and tracks as conductors.
const std::string kHlavicka = "%FSLAX46Y46*%\n%MOMM*%\n%TA.AperFunction,ComponentPad*%\n%ADD10C,1.6*%\n"
                              "%TA.AperFunction,ViaPad*%\n%ADD11C,0.6*%\n%TA.AperFunction,Conductor*%\n"
                              "%ADD12C,1*%\n%ADD13C,0.3*%\n%TD*%\n%TO.N,GND*%\n";

struct TPripad {
    const char* Nazev;
    std::string Vrstva;  // the objects after the header
    double X, Y, Prumer; // the hole
    double Deska, Med;   // the rings worked out by hand (pad NaN: no pad)
    TDruhNalezu Druh;    // its row at a minimum of 0.15 mm
    bool Radek = true;   // false: no row
};

TVysledekMedi Zkontroluj(const TGerberVrstva& v, double x, double y, double prumer, bool doslovne) {
    std::vector<std::int32_t> X{0, std::int32_t(std::lround(x * 100))},
        Y{0, -std::int32_t(std::lround(y * 100))};
    std::vector<std::uint8_t> T{0, 1};
    TDataKontrolyMedi d;
    d.X = X.data(), d.Y = Y.data(), d.T = T.data(), d.Pocet = 1;
    d.PrumerMm[1] = prumer, d.MaPrumer[1] = true;
    d.MinMezikruziMm = 0.15;
    d.Vrstvy = {&v};
    TVysledekMedi r;
    (doslovne ? KontrolaMediDoslovne : KontrolaMedi)(d, r, {});
    return r;
}
} // namespace

TEST(MedStrany, RingsToTheCopperAgainstCirclesAndRectanglesByHand) {
    const double nan = std::nan("");
    // The corner where the 1 mm track leaves the 1.6 mm pad: on the pad's circle at y = 0.5.
    const double rohX = std::sqrt(0.8 * 0.8 - 0.5 * 0.5);
    const std::vector<TPripad> pripady = {
        {"a pad alone, the hole off its centre", "D10*" + Flash(0, 0), 0.3, 0, 0.4, 0.8 - 0.3 - 0.2,
         0.8 - 0.3 - 0.2, TDruhNalezu::MimoMed, false},
        // Toward the track the nearest copper edge is where the track's edge leaves the circle.
        {"a pad with a track leaving it", "D10*" + Flash(0, 0) + "D12*" + Tah(0, 0, 5, 0), 0.5, 0, 0.4,
         0.8 - 0.5 - 0.2, std::hypot(rohX - 0.5, 0.5) - 0.2, TDruhNalezu::VRozliteMedi},
        // A via in a 10 mm pour: 0.1 mm of its own, 4.8 mm of copper to the pour's edge.
        {"a via in a pour", Obdelnik(0, 0, 10, 10) + "D11*" + Flash(5, 5), 5, 5, 0.4, 0.1, 4.8,
         TDruhNalezu::VRozliteMedi},
        // A clear cut-out laid over the pour after the via: its edge 1 mm from the hole.
        {"a clear object cutting the pour",
         Obdelnik(0, 0, 10, 10) + "D11*" + Flash(5, 5) + "%LPC*%\n" + Obdelnik(6, 0, 8, 10) + "%LPD*%\n", 5,
         5, 0.4, 0.1, 1 - 0.2, TDruhNalezu::VRozliteMedi},
        // An antipad cleared out of the pour, the pad flashed in it, a thermal spoke to the pour:
        // the copper around the centred hole is the pad's circle between the spokes.
        {"a thermal relief",
         Obdelnik(0, 0, 10, 10) + "%LPC*%\nD10*" + Flash(5, 5) + "%LPD*%\nG36*\n" + Bod(4.5, 5) + "D02*\n" +
             Bod(4.5, 0) + "D01*\n" + Bod(5.5, 0) + "D01*\n" + Bod(5.5, 5) + "D01*\n" + Bod(4.5, 5) +
             "D01*\nG37*\n" + "D11*" + Flash(5, 5),
         5, 5, 0.4, 0.1, 0.1, TDruhNalezu::MaleMezikruzi},
        // Pad, track and zone over one another: the ring is to their union (the zone's edge at x = 0
        // and the pad's circle meet at (0, ±0.8)), whichever object comes first or last.
        {"a pad, a track and a zone over one another",
         "D10*" + Flash(0, 0) + Obdelnik(0, -2, 3, 2) + "D13*" + Tah(0, 0, 0, -1.5), 0.2, 0.1, 0.4,
         0.8 - std::hypot(0.2, 0.1) - 0.2, std::hypot(0.2, 0.7) - 0.2, TDruhNalezu::MimoMed, false},
        {"the same in another order",
         Obdelnik(0, -2, 3, 2) + "D13*" + Tah(0, 0, 0, -1.5) + "D10*" + Flash(0, 0), 0.2, 0.1, 0.4,
         0.8 - std::hypot(0.2, 0.1) - 0.2, std::hypot(0.2, 0.7) - 0.2, TDruhNalezu::MimoMed, false},
        // A hole in a track alone: no pad, the ring to the track's edges.
        {"a hole in a track", "D12*" + Tah(0, 0, 5, 0), 2, 0.1, 0.3, nan, 0.5 - 0.1 - 0.15,
         TDruhNalezu::VRozliteMedi},
    };
    for (const TPripad& p : pripady) {
        SCOPED_TRACE(p.Nazev);
        const TGerberVrstva v = NactiGerber(kHlavicka + p.Vrstva + "M02*\n");
        for (const bool doslovne : {false, true}) {
            SCOPED_TRACE(doslovne ? "literal" : "indexed");
            const TVysledekMedi r = Zkontroluj(v, p.X, p.Y, p.Prumer, doslovne);
            ASSERT_EQ(r.Otvory.size(), 1u);
            const TMedOtvoru& m = r.Otvory[0];
            if (std::isnan(p.Deska)) {
                EXPECT_TRUE(std::isnan(m.MezikruziMm));
            } else {
                EXPECT_NEAR(m.MezikruziMm, p.Deska, 1e-6);
            }
            EXPECT_NEAR(m.MezikruziKMediMm, p.Med, 1e-3);
            std::vector<TNalezMedi> radky;
            for (const TNalezMedi& z : r.Nalezy)
                if (z.Otvor == 1) radky.push_back(z);
            ASSERT_EQ(radky.size(), p.Radek ? 1u : 0u);
            if (p.Radek) {
                EXPECT_EQ(radky[0].Druh, p.Druh);
                EXPECT_EQ(radky[0].MezikruziKMediMm, m.MezikruziKMediMm);
            }
        }
    }
}

TEST(MedStrany, ArcsAreMeasuredWithinAMicrometre) {
    // A round pour of 20 mm radius (a region of one full arc, too large for a pad): the ring of a
    // hole at distance a from its centre in any direction is 20 − a − r.
    const std::string t = kHlavicka + "G75*\nG36*\n" + Bod(20, 0) + "D02*\nG03*\n" + Bod(20, 0) + "I" +
                          S(-20) + "J0D01*\nG01*\nG37*\nM02*\n";
    const TGerberVrstva v = NactiGerber(t);
    for (const double u : {0.0, 0.1, 0.37, 1.0, 2.2, 4.0, 5.5})
        for (const double a : {0.0, 7.3, 15.55, 19.2}) {
            const double x = std::round(a * std::cos(u) * 100) / 100,
                         y = std::round(a * std::sin(u) * 100) / 100;
            const double ocekavane = 20 - std::hypot(x, y) - 0.25;
            for (const bool doslovne : {false, true}) {
                const TVysledekMedi r = Zkontroluj(v, x, y, 0.5, doslovne);
                EXPECT_NEAR(r.Otvory[0].MezikruziKMediMm, ocekavane, 1e-3)
                    << u << " " << a << " " << doslovne;
                // Chords lie inside the arc: never wider than the true ring.
                EXPECT_LE(r.Otvory[0].MezikruziKMediMm, ocekavane + 1e-6);
            }
        }
}

TEST(MedStrany, DistanceToTheEdgeOfTheCopper) {
    // The class alone: a pad and a later clear disc eating into it, a point outside the copper.
    const std::string t =
        kHlavicka + "D10*" + Flash(0, 0) + "%LPC*%\nD11*" + Flash(0.6, 0) + "%LPD*%\nM02*\n";
    const TGerberVrstva v = NactiGerber(t);
    TMedStrany med(v);
    const std::vector<std::int32_t> vse{0, 1};
    // The clear disc's edge is 0.3 mm from the centre (its chords within the tolerance of it);
    // within a square of 0.2 mm it is out of reach.
    const double tolerance = double(kToleranceMedi) / kDelkaNaMm;
    EXPECT_NEAR(med.KOkraji({0, 0}, vse, 2 * kDelkaNaMm) / kDelkaNaMm, 0.3, tolerance);
    EXPECT_EQ(med.KOkraji({0, 0}, vse, 0.2 * kDelkaNaMm), 0.2 * kDelkaNaMm);
    EXPECT_NEAR(med.KOkrajiCeleVrstvy({0, 0}) / kDelkaNaMm, 0.3, tolerance);
    EXPECT_EQ(med.KOkraji({6 * kDelkaNaMm / 10, 0}, vse, 2 * kDelkaNaMm), -INFINITY);
    EXPECT_EQ(med.KOkrajiCeleVrstvy({5 * kDelkaNaMm, 0}), -INFINITY);
}
