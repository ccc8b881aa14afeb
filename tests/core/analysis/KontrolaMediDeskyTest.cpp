// The copper check on two-layer boards in the styles of three design programs (tests/data/gerber):
// KiCad (X2 attributes, RoundRect, a pour, separate plated and non-plated drill files), Eagle (no
// attributes, OC8, G54, inches 2.5, an arc of track) and Altium (ROUNDEDRECT, a pour with rounded
// corners and clearances in clear polarity, a clear cut over a pad). Every hole's pad and ring are
// compared with a computation of their own here: each pad as the plain shape the file means, its
// signed distance by the textbook formula.
#include "KontrolaMedi.h"

#include "Excellon.h"
#include "Gerber.h"
#include "ZarovnaniNaMed.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {
const QString kData = QStringLiteral(DIRKOMAT_TEST_DATA "/gerber/");
constexpr double U = 1.27; // 0.05 in

struct TPloska {
    double x, y;
    std::function<double(double, double)>
        sd; // signed distance from the edge at a point relative to the centre
};

double Kruh(double d, double px, double py) {
    return d / 2 - std::hypot(px, py);
}
// A rectangle w × h with corners rounded by r (0: sharp).
double Obdelnik(double w, double h, double r, double px, double py) {
    const double qx = std::abs(px) - (w / 2 - r), qy = std::abs(py) - (h / 2 - r);
    const double venku = std::hypot(std::max(qx, 0.0), std::max(qy, 0.0)),
                 uvnitr = std::min(std::max(qx, qy), 0.0);
    return r - (venku + uvnitr);
}
// An upright stadium w × h (h > w).
double Ovál(double w, double h, double px, double py) {
    const double k = (h - w) / 2;
    const double qy = std::max(std::abs(py) - k, 0.0);
    return w / 2 - std::hypot(px, qy);
}
// Eagle's octagon of size d: its inner radius is the distance to every edge's line.
double Osmiuhelnik(double d, double px, double py) {
    const double R = 1.08239 * d / 2, r = R * std::cos(M_PI / 8);
    double sd = 1e9;
    for (int k = 0; k < 8; ++k) {
        const double u = (45.0 * k) * M_PI / 180; // the edges' normals (vertices at 22.5° + 45° k)
        sd = std::min(sd, r - (px * std::cos(u) + py * std::sin(u)));
    }
    return sd;
}

struct TOtvor {
    double x, y, prumer;
};

std::vector<TOtvor> Otvory(const QString& soubor) {
    const TExcellonData d = NactiExcellonSoubor(kData + soubor);
    std::vector<TOtvor> v;
    for (std::size_t i = 0; i < d.X.size(); ++i) {
        double prumer = 0;
        for (const TExcellonNastroj& n : d.Nastroje)
            if (std::uint8_t(n.Cislo) == d.T[i]) prumer = n.PrumerMm;
        v.push_back({d.X[i] / 100.0, -d.Y[i] / 100.0, prumer});
    }
    return v;
}

struct TKontrola {
    std::vector<std::int32_t> X{0}, Y{0};
    std::vector<std::uint8_t> T{0};
    TDataKontrolyMedi Data;
    TKontrola(const std::vector<TOtvor>& otvory, const std::vector<const TGerberVrstva*>& vrstvy,
              bool prokovene) {
        for (std::size_t i = 0; i < otvory.size(); ++i) {
            X.push_back(std::int32_t(std::lround(otvory[i].x * 100)));
            Y.push_back(-std::int32_t(std::lround(otvory[i].y * 100)));
            T.push_back(std::uint8_t(i + 1));
            Data.PrumerMm[i + 1] = otvory[i].prumer;
            Data.MaPrumer[i + 1] = true;
        }
        Data.X = X.data(), Data.Y = Y.data(), Data.T = T.data();
        Data.Pocet = int(otvory.size());
        Data.Vrstvy = vrstvy;
        Data.Prokovene = prokovene;
    }
};

// Each hole's ring on each layer, by the pads of the test: the pad whose edge is farthest from the
// centre, less the clear cut where it comes nearer; NaN for no pad.
void OverKruzi(const std::vector<TOtvor>& otvory, const std::vector<std::vector<TPloska>>& plosky,
               const std::function<double(int, double, double)>& cire, const TVysledekMedi& v,
               const char* deska) {
    const std::size_t vrstev = plosky.size();
    ASSERT_EQ(v.Otvory.size(), otvory.size() * vrstev) << deska;
    for (std::size_t i = 0; i < otvory.size(); ++i)
        for (std::size_t l = 0; l < vrstev; ++l) {
            double nej = -1e9;
            for (const TPloska& p : plosky[l])
                nej = std::max(nej, p.sd(otvory[i].x - p.x, otvory[i].y - p.y));
            const TMedOtvoru& m = v.Otvory[i * vrstev + l];
            if (nej <= 0) {
                EXPECT_NE(m.Druh, TDruhMedi::Ploska) << deska << " hole " << i + 1 << " layer " << l;
                continue;
            }
            ASSERT_EQ(m.Druh, TDruhMedi::Ploska) << deska << " hole " << i + 1 << " layer " << l;
            const double ocekavane =
                std::min(nej, cire(int(l), otvory[i].x, otvory[i].y)) - otvory[i].prumer / 2;
            EXPECT_NEAR(m.MezikruziMm, ocekavane, 0.01) << deska << " hole " << i + 1 << " layer " << l;
        }
}

std::vector<std::tuple<TDruhNalezu, int, int>> Radky(const TVysledekMedi& v) {
    std::vector<std::tuple<TDruhNalezu, int, int>> r;
    for (const TNalezMedi& z : v.Nalezy)
        r.push_back({z.Druh, z.Otvor, z.Vrstva});
    return r;
}

const double kBezCire = 1e9;
} // namespace

TEST(KontrolaMediDesky, KiCad) {
    const TGerberVrstva horni = NactiGerberSoubor(kData + "kicad-F_Cu.gbr");
    const TGerberVrstva dolni = NactiGerberSoubor(kData + "kicad-B_Cu.gbr");
    EXPECT_EQ(horni.Jmeno, QStringLiteral("Měď, horní (L1)"));
    EXPECT_TRUE(dolni.Dolni());
    EXPECT_TRUE(horni.Poznamka.isEmpty()) << horni.Poznamka.toStdString();
    // KiCad's Y runs down the board: its files write it negated.
    std::vector<TPloska> p;
    auto pridej = [&p](double x, double y, std::function<double(double, double)> f) {
        p.push_back({x, -y, f});
    };
    for (double x : {8 * U, 16 * U})
        pridej(x, 8 * U, [](double a, double b) { return Kruh(1.6, a, b); });
    for (int i = 0; i < 8; ++i) {
        const double x = i < 4 ? 24 * U + 2 * U * i : 24 * U + 2 * U * (7 - i), y = i < 4 ? 8 * U : 14 * U;
        if (i == 0)
            pridej(x, y, [](double a, double b) { return Obdelnik(1.6, 2.4, 0.25, a, b); });
        else
            pridej(x, y, [](double a, double b) { return Ovál(1.6, 2.4, a, b); });
    }
    pridej(8 * U, 24 * U, [](double a, double b) { return Obdelnik(1.7, 1.7, 0, a, b); });
    for (double x : {10 * U, 12 * U})
        pridej(x, 24 * U, [](double a, double b) { return Kruh(1.7, a, b); });
    for (double x : {32 * U, 36 * U})
        pridej(x, 20 * U, [](double a, double b) { return Kruh(0.6, a, b); });

    const std::vector<TOtvor> pth = Otvory(QStringLiteral("kicad-PTH.drl"));
    ASSERT_EQ(pth.size(), 14u);
    TKontrola k(pth, {&horni, &dolni}, true);
    TVysledekMedi v, w;
    KontrolaMedi(k.Data, v);
    KontrolaMediDoslovne(k.Data, w);
    OverKruzi(
        pth, {p, p}, [](int, double, double) { return kBezCire; }, v, "KiCad");
    // U1 pin 5 drilled 0.1 mm right and 0.3 mm down of its centre: 0.8 − 0.1 − 0.4.
    EXPECT_NEAR(v.Otvory[(2 + 2 + 4) * 2].MezikruziMm, 0.3, 1e-6);
    // J1 pin 3 has no hole, on both sides; nothing else is a fault.
    EXPECT_EQ(Radky(v), (std::vector<std::tuple<TDruhNalezu, int, int>>{
                            {TDruhNalezu::PloskaBezOtvoru, 0, 0}, {TDruhNalezu::PloskaBezOtvoru, 0, 1}}));
    EXPECT_EQ(Radky(w), Radky(v));
    EXPECT_EQ(v.NaPloskach, 14);
    // The mounting hole of the non-plated file lands on no copper: told apart, no fault.
    const std::vector<TOtvor> npth = Otvory(QStringLiteral("kicad-NPTH.drl"));
    TKontrola kn(npth, {&horni, &dolni}, false);
    KontrolaMedi(kn.Data, v);
    EXPECT_EQ(Radky(v), (std::vector<std::tuple<TDruhNalezu, int, int>>{{TDruhNalezu::Neprokoveny, 1, 0},
                                                                        {TDruhNalezu::Neprokoveny, 1, 1}}));
    EXPECT_EQ(v.Vad, 0);
}

TEST(KontrolaMediDesky, Eagle) {
    const TGerberVrstva horni = NactiGerberSoubor(kData + "eagle.cmp");
    const TGerberVrstva dolni = NactiGerberSoubor(kData + "eagle.sol");
    EXPECT_EQ(horni.Strana, TStranaVrstvy::Horni);
    EXPECT_EQ(dolni.Strana, TStranaVrstvy::Dolni);
    EXPECT_TRUE(horni.Palce);
    EXPECT_TRUE(horni.Poznamka.contains(QStringLiteral("G54")));
    EXPECT_TRUE(horni.Poznamka.contains(QStringLiteral("G70")));
    constexpr double in = 25.4;
    std::vector<TPloska> p;
    for (double x : {8 * U, 16 * U})
        p.push_back({x, 8 * U, [](double a, double b) { return Kruh(0.063 * in, a, b); }});
    for (int i = 0; i < 8; ++i)
        p.push_back({i < 4 ? 24 * U + 2 * U * i : 24 * U + 2 * U * (7 - i), i < 4 ? 8 * U : 14 * U,
                     [](double a, double b) { return Osmiuhelnik(0.064 * in, a, b); }});
    p.push_back(
        {8 * U, 24 * U, [](double a, double b) { return Obdelnik(0.0669 * in, 0.0669 * in, 0, a, b); }});
    for (double x : {10 * U, 12 * U})
        p.push_back({x, 24 * U, [](double a, double b) { return Kruh(0.0669 * in, a, b); }});
    for (double x : {32 * U, 36 * U})
        p.push_back({x, 20 * U, [](double a, double b) { return Kruh(0.024 * in, a, b); }});
    const std::vector<TOtvor> otvory = Otvory(QStringLiteral("eagle.drd"));
    ASSERT_EQ(otvory.size(), 16u);
    TKontrola k(otvory, {&horni, &dolni}, true);
    TVysledekMedi v, w;
    KontrolaMedi(k.Data, v);
    KontrolaMediDoslovne(k.Data, w);
    OverKruzi(
        otvory, {p, p}, [](int, double, double) { return kBezCire; }, v, "Eagle");
    // The octagon's ring: its inner radius 0.032 in less the hole's 0.4 mm.
    EXPECT_NEAR(v.Otvory[4 * 2].MezikruziMm, 0.032 * in - 0.4, 1e-4);
    // The stray hole at (60, 30) lands on no copper on either side.
    EXPECT_EQ(Radky(v), (std::vector<std::tuple<TDruhNalezu, int, int>>{{TDruhNalezu::MimoMed, 16, 0},
                                                                        {TDruhNalezu::MimoMed, 16, 1}}));
    EXPECT_EQ(Radky(w), Radky(v));
}

TEST(KontrolaMediDesky, Altium) {
    const TGerberVrstva horni = NactiGerberSoubor(kData + "altium.GTL");
    const TGerberVrstva dolni = NactiGerberSoubor(kData + "altium.GBL");
    EXPECT_EQ(horni.Druh, TDruhVrstvy::Med);
    EXPECT_TRUE(dolni.Dolni());
    std::vector<TPloska> p;
    for (double x : {8 * U, 16 * U})
        p.push_back({x, 8 * U, [](double a, double b) { return Kruh(1.6, a, b); }});
    for (int i = 0; i < 8; ++i)
        p.push_back({i < 4 ? 24 * U + 2 * U * i : 24 * U + 2 * U * (7 - i), i < 4 ? 8 * U : 14 * U,
                     [](double a, double b) { return Obdelnik(1.6, 2.4, 0.25, a, b); }});
    p.push_back({8 * U, 24 * U, [](double a, double b) { return Obdelnik(1.7, 1.7, 0, a, b); }});
    for (double x : {10 * U, 12 * U})
        p.push_back({x, 24 * U, [](double a, double b) { return Kruh(1.7, a, b); }});
    for (double x : {32 * U, 36 * U})
        p.push_back({x, 20 * U, [](double a, double b) { return Kruh(0.6, a, b); }});
    // The bottom's clear cut: x from 13.2 to 14 mm over J1 pin 2.
    auto cire = [](int vrstva, double x, double) { return vrstva == 1 && x < 13.2 ? 13.2 - x : kBezCire; };
    const std::vector<TOtvor> otvory = Otvory(QStringLiteral("altium-Plated.TXT"));
    ASSERT_EQ(otvory.size(), 15u);
    TKontrola k(otvory, {&horni, &dolni}, true);
    TVysledekMedi v, w;
    KontrolaMedi(k.Data, v);
    KontrolaMediDoslovne(k.Data, w);
    OverKruzi(otvory, {p, p}, cire, v, "Altium");
    // R1 pin 2 drilled 0.5 mm off: it breaks out by 0.1 mm on both sides; J1 pin 2 on the bottom
    // keeps no ring where the cut comes to its hole's edge.
    EXPECT_NEAR(v.Otvory[3 * 2].MezikruziMm, -0.1, 1e-6); // hole 4
    EXPECT_NEAR(v.Otvory[13 * 2 + 1].MezikruziMm, 0.0, 1e-6);
    EXPECT_EQ(Radky(v),
              (std::vector<std::tuple<TDruhNalezu, int, int>>{{TDruhNalezu::MaleMezikruzi, 4, 0},
                                                              {TDruhNalezu::MaleMezikruzi, 4, 1},
                                                              {TDruhNalezu::MaleMezikruzi, 14, 1}}));
    EXPECT_EQ(Radky(w), Radky(v));
}

TEST(KontrolaMediDesky, AlignmentPutsAMisreadRealStyleFileBack) {
    // The KiCad board's plated holes read 25.4 times too large and shifted, and the Eagle board's
    // 10 times too large and mirrored: each found and put back on its pads.
    struct Pripad {
        const char* vrstva;
        const char* vrtani;
        double meritko;
        bool zrcadlit;
        double posunX, posunY;
        int mimo; // holes in no pad after the transform
    };
    for (const Pripad& c : {Pripad{"kicad-F_Cu.gbr", "kicad-PTH.drl", 25.4, false, 3, -2, 0},
                            Pripad{"eagle.cmp", "eagle.drd", 10, true, 0, 0, 1}}) {
        const TGerberVrstva vrstva = NactiGerberSoubor(kData + c.vrstva);
        const std::vector<TOtvor> otvory = Otvory(QString::fromLatin1(c.vrtani));
        std::vector<std::int32_t> X{0}, Y{0};
        for (const TOtvor& o : otvory) {
            const double x = (c.zrcadlit ? -o.x : o.x) * c.meritko + c.posunX, y = o.y * c.meritko + c.posunY;
            X.push_back(std::int32_t(std::lround(x * 100)));
            Y.push_back(-std::int32_t(std::lround(y * 100)));
        }
        const int n = int(X.size()) - 1;
        const TZarovnani z = NajdiZarovnani(X.data(), Y.data(), n, {&vrstva});
        ASSERT_TRUE(z.Nalezeno) << c.vrtani;
        EXPECT_DOUBLE_EQ(z.Meritko, 1 / c.meritko) << c.vrtani;
        EXPECT_EQ(z.ZrcadleniX, c.zrcadlit) << c.vrtani;
        // Every hole lands in its pad (KiCad's U1 pin 5 too, drilled 0.32 mm off its centre) but
        // the Eagle board's stray one.
        EXPECT_NEAR(z.Podil, double(n - c.mimo) / n, 1e-9) << c.vrtani;
    }
}
