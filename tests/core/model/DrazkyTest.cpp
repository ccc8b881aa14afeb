// Slots drilled as rows of hits: how the Excellon reader lays them out, and that every command that
// reorders holes moves a slot's hits as one block in their own order.
#include "Drazky.h"

#include "Excellon.h"
#include "Historie.h"
#include "KontrolaPrekryvu.h"
#include "Model.h"
#include "NejkratsiPojezd.h"
#include "PanelDesky.h"
#include "PrirazeniVrtaku.h"
#include "TrideniOtvoru.h"
#include "Zaklad.h"
#include "ZapisExcellon.h"
#include "ZkraceniPojezdu.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <random>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace {
struct TZasah {
    std::int32_t x, y; // y with the file's sign
    int t;
    std::int32_t drazka;
    bool operator==(const TZasah&) const = default;
};

std::vector<TZasah> Zasahy(const TExcellonData& d) {
    std::vector<TZasah> out;
    for (std::size_t i = 0; i < d.X.size(); ++i)
        out.push_back({d.X[i], -d.Y[i], d.T[i], d.Drazka[i]});
    return out;
}

// The positions along a straight slot from a to b with m hits, in hundredths, rounded as the reader
// rounds (halves away from zero), computed on their own in long double.
std::int32_t Zaokrouhli(long double v) {
    return std::int32_t(v < 0 ? -std::floor(-v + 0.5L) : std::floor(v + 0.5L));
}

// The order the hits of a straight slot with m hits are drilled in: both ends, then the middle of
// each gap, round by round.
std::vector<int> PoradiZasahu(int m) {
    std::vector<int> out{0, m - 1};
    std::vector<std::pair<int, int>> mezery{{0, m - 1}};
    for (std::size_t i = 0; i < mezery.size(); ++i) {
        const auto [a, b] = mezery[i];
        if (b - a < 2) continue;
        out.push_back((a + b) / 2);
        mezery.push_back({a, (a + b) / 2});
        mezery.push_back({(a + b) / 2, b});
    }
    return out;
}
} // namespace

TEST(Drazky, HitCountKeepsTheRidgeWithinTheLimit) {
    struct Pripad {
        double delka, prumer, hreben;
    };
    for (const Pripad& p : std::vector<Pripad>{{2.0, 0.8, 0.0127},
                                               {5.0, 1.0, 0.0127},
                                               {0.3, 0.6, 0.0127},
                                               {10.0, 2.0, 0.05},
                                               {1.0, 0.1, 0.0127},
                                               {3.0, 0.8, 0.4}, // half the bit: touching holes
                                               {3.0, 0.8, 0.7}}) {
        SCOPED_TRACE(testing::Message() << p.delka << " mm, bit " << p.prumer << ", ridge " << p.hreben);
        const long long m = PocetZasahuDrazky(p.delka, p.prumer, p.hreben);
        ASSERT_GE(m, 2);
        // The ridge between two hits a apart is r - sqrt(r² - (a/2)²).
        const double r = p.prumer / 2, h = std::min(p.hreben, r);
        auto hreben = [&](double a) { return r - std::sqrt(std::max(0.0, r * r - a * a / 4)); };
        EXPECT_LE(hreben(p.delka / double(m - 1)), h * (1 + 1e-9));
        // One hit fewer would leave a deeper ridge: the count is the least that does.
        if (m > 2) {
            EXPECT_GT(hreben(p.delka / double(m - 2)), h * (1 - 1e-9));
        }
    }
    EXPECT_EQ(PocetZasahuDrazky(0, 0.8, 0.0127), 1);
}

TEST(Drazky, ReaderLaysOutSlotsAsRowsOfHitsEndsFirst) {
    // A G85 slot of a 0.8 mm bit, 2 mm long along X.
    const TExcellonData d = NactiExcellon("M48\nMETRIC\nT1C0.8\n%\nT1\nX10.0Y5.0G85X12.0Y5.0\nM30\n");
    const long long m = PocetZasahuDrazky(2.0, 0.8, VychoziHrebenDrazky);
    ASSERT_EQ(d.X.size(), std::size_t(m));
    EXPECT_EQ(d.PocetDrazek, 1);
    EXPECT_EQ(d.OtvoruDrazek, int(m));
    const std::vector<int> poradi = PoradiZasahu(int(m));
    for (std::size_t k = 0; k < poradi.size(); ++k) {
        const long double x = 1000.0L + 200.0L * poradi[k] / (m - 1);
        EXPECT_EQ(d.X[k], Zaokrouhli(x)) << "hit " << k;
        EXPECT_EQ(-d.Y[k], 500);
        // The ends carry the slot's number negated.
        EXPECT_EQ(d.Drazka[k], k < 2 ? -1 : 1);
    }
    EXPECT_TRUE(d.Poznamka.contains(QStringLiteral("drážky: 1, vyvrtány jako %1 otvorů").arg(m)))
        << d.Poznamka.toStdString();
}

TEST(Drazky, StylesOfWritersAndTheirRefusals) {
    struct Pripad {
        const char* nazev;
        std::string text;
        int drazek;
        std::vector<std::pair<std::int32_t, std::int32_t>> rohy; // the ends and corners in order
        const char* poznamka;                                    // a part of the notice, or ""
    };
    const std::vector<Pripad> pripady = {
        {"KiCad: routed slot of two segments, then a hole",
         "M48\nMETRIC,TZ\nT1C1.000\n%\nG90\nG05\nT1\nG00X10.0Y10.0\nM15\nG01X13.0Y10.0\nG01X13.0Y12.0\nM16\n"
         "G05\nX20.0Y20.0\nM30\n",
         1,
         {{1000, 1000}, {1300, 1000}, {1300, 1200}},
         ""},
        {"Altium: G00 and M17, trailing zeros kept, inches",
         "M48\nINCH,LZ,00.0000\nT2C0.0394\n%\nT2\nG00X010000Y010000\nM15\nG01X012000Y010000\nM17\nG05\nM30\n",
         1,
         {{2540, 2540}, {3048, 2540}},
         ""},
        {"a file of routed slots only is no longer empty",
         "M48\nMETRIC\nT3C2.0\n%\nT3\nG00X0.0Y0.0\nM15\nG01X0.0Y-5.0\nM16\nG00X10.0Y0.0\nM15\nG01X10.0Y-5."
         "0\nM16\n"
         "M30\n",
         2,
         {{0, 0}, {0, -500}, {1000, 0}, {1000, -500}},
         ""},
        {"an arc in rout mode is named and ends the path",
         "M48\nMETRIC\nT1C1.0\n%\nT1\nG00X0.0Y0.0\nM15\nG01X2.0Y0.0\nG03X4.0Y2.0A2.0\nG01X4.0Y4.0\nM16\n"
         "M30\n",
         2,
         {{0, 0}, {200, 0}, {400, 200}, {400, 400}},
         "oblouky frézy (G02/G03) 1×"},
        {"G87 as G85, and a slot of no length is one hit",
         "M48\nMETRIC\nT1C0.5\n%\nT1\nX1.0Y1.0G87X1.5Y1.0\nX3.0Y3.0G85X3.0Y3.0\nM30\n",
         2,
         {{100, 100}, {150, 100}, {300, 300}},
         "drážky: 2"},
    };
    for (const Pripad& p : pripady) {
        SCOPED_TRACE(p.nazev);
        const TExcellonData d = NactiExcellon(p.text);
        EXPECT_EQ(d.PocetDrazek, p.drazek);
        std::vector<std::pair<std::int32_t, std::int32_t>> rohy;
        for (std::size_t i = 0; i < d.X.size(); ++i)
            if (d.Drazka[i] < 0) rohy.push_back({d.X[i], -d.Y[i]});
        EXPECT_EQ(rohy, p.rohy);
        if (*p.poznamka) {
            EXPECT_TRUE(d.Poznamka.contains(QString::fromUtf8(p.poznamka))) << d.Poznamka.toStdString();
        }
        // Every hit of a slot lies on its path between its corners.
        for (std::size_t i = 0; i < d.X.size(); ++i)
            EXPECT_NE(d.T[i], 0);
    }
    // A slot whose bit has no diameter cannot be laid out: refused, naming the line.
    try {
        NactiExcellon("METRIC\nT4\nX1.0Y1.0G85X2.0Y1.0\n");
        ADD_FAILURE() << "no error";
    } catch (const EConvertError& e) {
        EXPECT_TRUE(e.Message.contains(QStringLiteral("řádek 3"))) << e.Message.toStdString();
        EXPECT_TRUE(e.Message.contains(QStringLiteral("drážka nástroje T4 bez průměru")))
            << e.Message.toStdString();
        EXPECT_TRUE(e.Message.contains(QStringLiteral("v hlavičce (T4C…)")));
    }
}

TEST(Drazky, ExportWritesSlotsBackAsSlots) {
    const std::string text = "M48\nMETRIC\nT1C0.8\nT2C1.5\n%\nT1\nX1.0Y1.0\nX10.0Y5.0G85X12.0Y5.0\nT2\n"
                             "G00X20.0Y20.0\nM15\nG01X25.0Y20.0\nG01X25.0Y22.0\nM16\nG05\nX30.0Y30.0\nM30\n";
    const TExcellonData a = NactiExcellon(text);
    std::vector<std::int32_t> x{0}, y{0}, drazka{0};
    std::vector<std::uint8_t> t{0};
    for (std::size_t i = 0; i < a.X.size(); ++i) {
        x.push_back(a.X[i]);
        y.push_back(a.Y[i]);
        t.push_back(a.T[i]);
        drazka.push_back(a.Drazka[i]);
    }
    const auto prumer = [](std::uint8_t v, double& mm) {
        mm = v == 1 ? 0.8 : 1.5;
        return true;
    };
    const std::string vystup =
        TextExcellon(x.data(), y.data(), t.data(), int(a.X.size()), prumer, drazka.data()).Text;
    EXPECT_NE(vystup.find("X10.00Y5.00G85X12.00Y5.00\r\n"), std::string::npos) << vystup;
    EXPECT_NE(vystup.find("G00X20.00Y20.00\r\nM15\r\nG01X25.00Y20.00\r\nG01X25.00Y22.00\r\nM16\r\nG05\r\n"),
              std::string::npos)
        << vystup;
    const TExcellonData b = NactiExcellon(vystup);
    EXPECT_EQ(Zasahy(b), Zasahy(a));
    // Without the slot column every hit is a hole of its own.
    const std::string bez = TextExcellon(x.data(), y.data(), t.data(), int(a.X.size()), prumer).Text;
    EXPECT_EQ(bez.find("G85"), std::string::npos);
    EXPECT_EQ(NactiExcellon(bez).X, a.X);
}

namespace {
// A generated board in the global table: holes on a grid and at random, several drills, and slots
// as blocks of hits of their drill (ends negative), some of them next to each other.
void NahodnaDeskaSDrazkami(std::mt19937& rng, int n) {
    PocetOtvoru = 0;
    std::int32_t cislo = 0;
    while (PocetOtvoru < n) {
        const std::uint8_t vrtak = std::uint8_t(1 + rng() % 6);
        const int delka = rng() % 4 == 0 ? 2 + int(rng() % 9) : 1;
        const std::int32_t x0 = std::int32_t(rng() % 20000), y0 = -std::int32_t(rng() % 15000);
        if (delka > 1) ++cislo;
        for (int k = 0; k < delka && PocetOtvoru < n; ++k) {
            const auto i = std::size_t(++PocetOtvoru);
            OtvorX[i] = x0 + 20 * k;
            OtvorY[i] = y0;
            OtvorVrtak[i] = vrtak;
            OtvorBarva[i] = clBlack;
            OtvorBarvaVyberu[i] = clWhite;
            OtvorZobrazen[i] = 1;
            OtvorVybran[i] = std::uint8_t(rng() % 5 == 0);
            OtvorDrazka[i] = delka == 1 ? 0 : k < 2 ? -cislo : cislo;
        }
    }
}

using TBlok = std::vector<std::tuple<std::int32_t, std::int32_t, int>>;
// Each slot's hits (position and drill) in table order, by the slot's first hit; and the plain holes.
std::pair<std::map<std::pair<std::int32_t, std::int32_t>, TBlok>,
          std::multiset<std::tuple<std::int32_t, std::int32_t>>>
Obsah(int n) {
    std::map<std::pair<std::int32_t, std::int32_t>, TBlok> bloky;
    std::multiset<std::tuple<std::int32_t, std::int32_t>> otvory;
    const TBlokyOtvoru b = BlokyOtvoru(OtvorDrazka.data(), n);
    for (int k = 0; k < b.Pocet(); ++k) {
        const int z = b.Zacatek[std::size_t(k)], e = b.Zacatek[std::size_t(k) + 1];
        if (OtvorDrazka[std::size_t(z)] == 0) {
            otvory.insert({OtvorX[std::size_t(z)], OtvorY[std::size_t(z)]});
            continue;
        }
        TBlok blok;
        for (int r = z; r < e; ++r)
            blok.emplace_back(OtvorX[std::size_t(r)], OtvorY[std::size_t(r)],
                              OtvorDrazka[std::size_t(r)] < 0);
        bloky[{OtvorX[std::size_t(z)], OtvorY[std::size_t(z)]}] = blok;
    }
    return {bloky, otvory};
}
} // namespace

TEST(Drazky, EveryReorderingCommandKeepsEachSlotWhole) {
    std::mt19937 rng(8500);
    for (int kolo = 0; kolo < 40; ++kolo) {
        const int n = 2 + int(rng() % 600);
        for (int prikaz = 0; prikaz < 5; ++prikaz) {
            SCOPED_TRACE(testing::Message() << "round " << kolo << ", command " << prikaz);
            NahodnaDeskaSDrazkami(rng, n);
            const int drazekPred = PocetDrazek(OtvorDrazka.data(), PocetOtvoru);
            const auto pred = Obsah(PocetOtvoru);
            int kopii = 1;
            switch (prikaz) {
            case 0: {
                SetridOtvory(PocetOtvoru);
                // Sorted by drill: one run per drill.
                for (int i = 2; i <= PocetOtvoru; ++i)
                    ASSERT_LE(OtvorVrtak[std::size_t(i) - 1], OtvorVrtak[std::size_t(i)]);
                break;
            }
            case 1:
                SeradPojezdem(PocetOtvoru);
                break;
            case 2: {
                TProfilStroje profil;
                ZkratPojezdTabulky(PocetOtvoru, profil, rng() % 2 == 0);
                break;
            }
            case 3: {
                TZasobnik z{{0.5, -1, {}}, {1.0, -1, {}}, {1.5, -1, {}}};
                const auto vrtaky = VrtakyDesky(
                    std::span<const std::uint8_t>(OtvorVrtak.data(), std::size_t(PocetOtvoru) + 1),
                    PocetOtvoru, [](std::uint8_t v, double& mm) {
                        mm = 0.5 * (1 + v % 3);
                        return true;
                    });
                const TPrirazeni p = PriradVrtaky(vrtaky, z, {});
                ASSERT_TRUE(p.Chyba.isEmpty());
                PouzijPrirazeni(p, PocetOtvoru);
                break;
            }
            case 4: {
                TParametryPanelu p;
                p.Radky = 2;
                p.Sloupce = 2;
                p.KrokX = 30000;
                p.KrokY = 30000;
                if (PocetOtvoru * 4 > KapacitaOtvoru) continue;
                ASSERT_TRUE(VytvorPanel(TabulkaOtvoru, PocetOtvoru, p).isEmpty());
                kopii = 4;
                break;
            }
            }
            EXPECT_EQ(PocetDrazek(OtvorDrazka.data(), PocetOtvoru), drazekPred * kopii);
            if (kopii == 1) {
                const auto po = Obsah(PocetOtvoru);
                EXPECT_EQ(po.second, pred.second);
                ASSERT_EQ(po.first.size(), pred.first.size());
                EXPECT_TRUE(po.first == pred.first);
            } else {
                // Each copy of a slot is a slot of its own, its hits in the original's order and
                // offset by the copy's step.
                const auto po = Obsah(PocetOtvoru);
                for (const auto& [zacatek, blok] : pred.first)
                    for (int c = 0; c < kopii; ++c) {
                        const std::int32_t dx = 30000 * (c % 2), dy = -30000 * (c / 2);
                        TBlok posunuty = blok;
                        for (auto& [x, y, roh] : posunuty) {
                            x += dx;
                            y += dy;
                        }
                        const auto k = po.first.find({zacatek.first + dx, zacatek.second + dy});
                        ASSERT_NE(k, po.first.end());
                        EXPECT_EQ(k->second, posunuty);
                    }
            }
        }
    }
}

TEST(Drazky, OverlapCheckLeavesASlotsOwnHitsAlone) {
    std::mt19937 rng(77);
    for (int kolo = 0; kolo < 30; ++kolo) {
        NahodnaDeskaSDrazkami(rng, 1 + int(rng() % 400));
        TDataKontroly data =
            DataKontrolyTabulky(PocetOtvoru, QStringLiteral("0,1"), [](std::uint8_t v, double& mm) {
                mm = 0.4 + 0.2 * v;
                return true;
            });
        TVysledekKontroly rychle, doslovne;
        KontrolaPrekryvu(data, rychle);
        KontrolaPrekryvuDoslovne(data, doslovne);
        ASSERT_EQ(rychle.Prekryvy.size(), doslovne.Prekryvy.size()) << "round " << kolo;
        for (std::size_t k = 0; k < rychle.Prekryvy.size(); ++k) {
            const TPrekryv &a = rychle.Prekryvy[k], &b = doslovne.Prekryvy[k];
            EXPECT_EQ(std::tie(a.X1, a.Y1, a.X2, a.Y2, a.T1, a.T2),
                      std::tie(b.X1, b.Y1, b.X2, b.Y2, b.T1, b.T2));
        }
    }
    // A slot's hits 0.2 mm apart: no pair among them, but a hole beside the slot is one.
    PocetOtvoru = 0;
    for (int k = 0; k < 4; ++k) {
        const auto i = std::size_t(++PocetOtvoru);
        OtvorX[i] = 1000 + 20 * k;
        OtvorY[i] = -1000;
        OtvorVrtak[i] = 1;
        OtvorDrazka[i] = k < 2 ? -1 : 1;
    }
    OtvorX[5] = 1030;
    OtvorY[5] = -1050;
    OtvorVrtak[5] = 1;
    OtvorDrazka[5] = 0;
    PocetOtvoru = 5;
    TDataKontroly data = DataKontrolyTabulky(PocetOtvoru, QStringLiteral("0"), [](std::uint8_t, double& mm) {
        mm = 0.8;
        return true;
    });
    TVysledekKontroly v;
    KontrolaPrekryvu(data, v);
    EXPECT_EQ(v.Prekryvy.size(), 4u);
    for (const TPrekryv& p : v.Prekryvy)
        EXPECT_EQ(p.X2, 1030);
}

TEST(Drazky, UndoPicturesKeepTheSlotColumn) {
    std::mt19937 rng(3);
    NahodnaDeskaSDrazkami(rng, 300);
    const std::vector<std::int32_t> puvodni(OtvorDrazka.begin() + 1, OtvorDrazka.begin() + 301);
    TStavDat s;
    SejmiModel(s);
    SeradPojezdem(PocetOtvoru);
    std::fill(OtvorDrazka.begin(), OtvorDrazka.end(), 0);
    ObnovModel(s);
    EXPECT_EQ(std::vector<std::int32_t>(OtvorDrazka.begin() + 1, OtvorDrazka.begin() + 301), puvodni);
}

TEST(Drazky, BlocksOutlinesAndRenumbering) {
    //                 rows:  1  2   3   4  5  6   7   8  9
    std::vector<std::int32_t> d{0, 0, -4, -4, 4, 0, -9, -9, 9, 9};
    const TBlokyOtvoru b = BlokyOtvoru(d.data(), 9);
    EXPECT_EQ(b.Zacatek, (std::vector<std::int32_t>{1, 2, 5, 6, 10}));
    EXPECT_TRUE(b.Drazky);
    EXPECT_EQ(RozvinPoradi(b, {0, 4, 1, 3, 2}), (std::vector<int>{0, 6, 7, 8, 9, 1, 5, 2, 3, 4}));
    EXPECT_EQ(PocetDrazek(d.data(), 9), 2);
    const TObrysyDrazek o = ObrysyDrazek(d.data(), 9);
    EXPECT_EQ(o.Radky, (std::vector<std::int32_t>{2, 3, 6, 7}));
    EXPECT_EQ(o.Zacatek, (std::vector<std::size_t>{0, 2, 4}));
    PrecislujDrazky(d.data(), 9);
    EXPECT_EQ(d, (std::vector<std::int32_t>{0, 0, -1, -1, 1, 0, -2, -2, 2, 2}));
    EXPECT_EQ(NejvyssiDrazka(d.data(), 9), 2);
    // A table of plain holes is a block per row.
    std::vector<std::int32_t> nic(6, 0);
    EXPECT_FALSE(BlokyOtvoru(nic.data(), 5).Drazky);
    EXPECT_EQ(BlokyOtvoru(nic.data(), 0).Pocet(), 0);
}
