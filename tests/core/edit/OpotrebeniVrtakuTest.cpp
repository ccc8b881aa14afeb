// Bits wearing out: the table of limits, the split of a bit's run at its limit case by case, the
// split on generated boards against what it must keep (every hole, its order within the run, its
// bit's size, the slots whole) and against the changes the limits need, the plan carried out and
// planned again, the job's identity, and logging a job into the counts.
#include "OpotrebeniVrtaku.h"
#include "CasPrace.h"
#include "Model.h"
#include "NahodneDesky.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <random>
#include <string>

namespace {
constexpr double kVetsi = std::numeric_limits<double>::infinity();

struct TBeh {
    int Vrtak;
    int Otvoru;
};
// A drill column (1-based) of runs.
std::vector<std::uint8_t> Sloupec(const std::vector<TBeh>& behy) {
    std::vector<std::uint8_t> v{0};
    for (const TBeh& b : behy)
        for (int k = 0; k < b.Otvoru; ++k)
            v.push_back(std::uint8_t(b.Vrtak));
    return v;
}
std::array<int, 256> Mapa(const std::vector<std::pair<int, int>>& mapa) {
    std::array<int, 256> m;
    m.fill(-1);
    for (const auto& [t, b] : mapa)
        m[std::size_t(t)] = b;
    return m;
}
// A part as the table test writes it: "first+holes Ttool bBIT", then " novy" and " nahradni".
std::string Popis(const TDilBehu& d) {
    std::string s = std::to_string(d.Prvni) + "+" + std::to_string(d.Otvoru) + " T" +
                    std::to_string(d.Vrtak) + " b" + std::to_string(d.Bit);
    if (d.NovyVrtak) s += " novy";
    if (d.Nahradni) s += " nahradni";
    return s;
}
std::vector<std::string> Popisy(const std::vector<TDilBehu>& dily) {
    std::vector<std::string> out;
    for (const TDilBehu& d : dily)
        out.push_back(Popis(d));
    return out;
}
std::int64_t Nm(double mm) {
    return std::llround(mm * 1e6);
}
} // namespace

TEST(OpotrebeniVrtaku, DefaultTableOfLimits) {
    TLimityVrtaku l;
    EXPECT_EQ(l.Material, QStringLiteral("FR4"));
    EXPECT_EQ(l.ZTabulky(0.1), 500);
    EXPECT_EQ(l.ZTabulky(0.2), 500);
    EXPECT_EQ(l.ZTabulky(0.2001), 1000);
    EXPECT_EQ(l.ZTabulky(0.5), 1000);
    EXPECT_EQ(l.ZTabulky(0.51), 1500);
    EXPECT_EQ(l.ZTabulky(6.0), 1500);
    l.Material = QStringLiteral("ptfe");
    EXPECT_EQ(l.ZTabulky(0.2), 150);
    EXPECT_EQ(l.ZTabulky(0.3), 300);
    EXPECT_EQ(l.ZTabulky(3.2), 500);
    // A bit's own limit comes first.
    EXPECT_EQ(l.Limit({0.3, 1, {}, 0, 77}), 77);
    EXPECT_EQ(l.Limit({0.3, 1, {}, 0, 0}), 300);
    // A material the table does not know gives no limit.
    l.Material = QStringLiteral("keramika");
    EXPECT_EQ(l.ZTabulky(0.3), 0);
    EXPECT_EQ(MaterialyTabulky(VychoziTabulkaLimitu()),
              (QStringList{QStringLiteral("FR4"), QStringLiteral("PTFE")}));
    EXPECT_EQ(NajdiMaterial(VychoziTabulkaLimitu(), QStringLiteral(" fr4 ")), QStringLiteral("FR4"));
    EXPECT_TRUE(NajdiMaterial(VychoziTabulkaLimitu(), QStringLiteral("FR5")).isEmpty());
}

TEST(OpotrebeniVrtaku, TableOfLimitsReadWrittenAndChecked) {
    const TTabulkaLimitu vychozi = VychoziTabulkaLimitu();
    const std::string text = TextTabulkyLimitu(vychozi);
    EXPECT_EQ(text, "FR4 0.2 500\nFR4 0.5 1000\nFR4 * 1500\nPTFE 0.2 150\nPTFE 0.5 300\nPTFE * 500\n");
    TTabulkaLimitu t;
    ASSERT_EQ(RozeberTabulkuLimitu(text, t), QString());
    EXPECT_EQ(t, vychozi);
    ASSERT_EQ(RozeberTabulkuLimitu("# limity\r\nCEM-1  0,3 400\r\n\r\nCEM-1\t*\t700", t), QString());
    EXPECT_EQ(t,
              (TTabulkaLimitu{{QStringLiteral("CEM-1"), 0.3, 400}, {QStringLiteral("CEM-1"), kVetsi, 700}}));

    const struct {
        const char* text;
        const char16_t* zprava;
    } pripady[] = {
        {"", u"Tabulka limitů zásahů je prázdná."},
        {"FR4 0.2 500\n",
         u"Řádek 1 tabulky limitů: materiál FR4 nemá limit pro větší vrtáky (řádek s průměrem "
         u"„do“ prázdným nebo *)."},
        {"FR4 * 500\nFR4 * 600\n",
         u"Řádek 2 tabulky limitů: materiál FR4 už má limit pro tytéž vrtáky na řádku 1."},
        {"FR4 0.2 500\n# x\nfr4 0.20 600\nFR4 * 9\n",
         u"Řádek 3 tabulky limitů: materiál fr4 už má limit pro tytéž vrtáky na řádku 1."},
        {"FR4 * 0\n", u"Řádek 1 tabulky limitů: limit zásahů nesmí být 0."},
        {"FR4 * 1.5\n", u"Řádek 1 tabulky limitů: limit zásahů „1.5“ není celé kladné číslo."},
        {"FR4 abc 5\n", u"Řádek 1 tabulky limitů: průměr „do“ „abc“ není kladné číslo v milimetrech do 100."},
        {"FR4 *\n",
         u"Řádek 1 tabulky limitů: čekají se tři údaje: materiál, průměr „do“ (nebo *) a limit zásahů."},
    };
    for (const auto& p : pripady) {
        TTabulkaLimitu tabulka = vychozi;
        EXPECT_EQ(RozeberTabulkuLimitu(p.text, tabulka), QString::fromUtf16(p.zprava)) << p.text;
        EXPECT_EQ(tabulka, vychozi) << p.text;
    }
    TRadekLimitu r;
    EXPECT_EQ(RozeberRadekLimitu(QStringLiteral("FR 4"), {}, QStringLiteral("5"), r),
              QStringLiteral("materiál „FR 4“ nesmí obsahovat mezery."));
    EXPECT_EQ(RozeberRadekLimitu({}, {}, QStringLiteral("5"), r), QStringLiteral("chybí materiál desky."));
    const std::vector<int> radky{2, 5};
    EXPECT_EQ(
        KontrolaTabulkyLimitu({{QStringLiteral("A"), kVetsi, 5}, {QStringLiteral("A"), kVetsi, 6}}, &radky),
        QStringLiteral("Řádek 5 tabulky limitů: materiál A už má limit pro tytéž vrtáky na řádku 2."));
}

// The split, case by case: limits reached exactly and passed by one, several changes in one run,
// spares in the rack, counts at zero and far past the limit, slots at the limit.
TEST(OpotrebeniVrtaku, SplitCaseByCase) {
    struct TPripad {
        const char* popis;
        TZasobnik zasobnik;
        std::vector<TBeh> behy;
        std::vector<std::pair<int, int>> mapa;
        std::vector<std::int32_t> drazky; // 1-based; empty: no slots
        std::vector<std::string> dily;
        int pridanych;
        std::vector<std::int64_t> po; // each bit's count after the job, in the order of first use
        QStringList upozorneni;       // empty: not checked
    };
    const std::vector<TPripad> pripady = {
        {"limit exactly reached",
         {{0.8, 3, {}, 600, 1000}},
         {{3, 400}},
         {{3, 0}},
         {},
         {"1+400 T3 b0"},
         0,
         {1000},
         {}},
        {"limit passed by one",
         {{0.8, 3, {}, 600, 1000}},
         {{3, 401}},
         {{3, 0}},
         {},
         {"1+400 T3 b0", "401+1 T1 b0 novy"},
         1,
         {1},
         {QStringLiteral(
             "T3 0,8 mm: po 400 otvorech výměna za nový vrták, dál jako T1 (limit 1000 zásahů)")}},
        {"the issue's example",
         {{0.8, 3, {}, 588, 1000}},
         {{3, 1000}},
         {{3, 0}},
         {},
         {"1+412 T3 b0", "413+588 T1 b0 novy"},
         1,
         {588},
         {QStringLiteral(
             "T3 0,8 mm: po 412 otvorech výměna za nový vrták, dál jako T1 (limit 1000 zásahů)")}},
        {"several changes within one run, a bit without a slot",
         {{0.3, -1, {}, 0, 10}},
         {{1, 35}},
         {{1, 0}},
         {},
         {"1+10 T1 b0", "11+10 T2 b0 novy", "21+10 T3 b0 novy", "31+5 T4 b0 novy"},
         3,
         {5},
         {QStringLiteral("T1 0,3 mm: po 10 otvorech výměna za nový vrták, dál jako T2 (limit 10 zásahů)"),
          QStringLiteral("T2 0,3 mm: po 10 otvorech výměna za nový vrták, dál jako T3 (limit 10 zásahů)"),
          QStringLiteral("T3 0,3 mm: po 10 otvorech výměna za nový vrták, dál jako T4 (limit 10 zásahů)")}},
        {"a spare of the same size in another slot",
         {{0.8, 3, {}, 95, 100}, {0.8, 7, {}, 0, 100}},
         {{3, 30}},
         {{3, 0}},
         {},
         {"1+5 T3 b0", "6+25 T7 b1 nahradni"},
         1,
         {100, 25},
         {QStringLiteral("T3 0,8 mm: po 5 otvorech pokračuje náhradní vrták T7 (limit 100 zásahů)")}},
        {"the spare worn out too: a fresh bit in its place",
         {{0.8, 3, {}, 95, 100}, {0.8, 7, {}, 90, 100}},
         {{3, 30}},
         {{3, 0}},
         {},
         {"1+5 T3 b0", "6+10 T7 b1 nahradni", "16+15 T1 b1 novy nahradni"},
         2,
         {100, 15},
         {}},
        {"a spare at its limit is passed over",
         {{0.8, 3, {}, 99, 100}, {0.8, 7, {}, 100, 100}, {0.8, 9, {}, 0, 100}},
         {{3, 10}},
         {{3, 0}},
         {},
         {"1+1 T3 b0", "2+9 T9 b2 nahradni"},
         1,
         {100, 9},
         {}},
        {"a bit of the size without a slot is no spare",
         {{0.8, 3, {}, 99, 100}, {0.8, -1, {}, 0, 100}},
         {{3, 10}},
         {{3, 0}},
         {},
         {"1+1 T3 b0", "2+9 T1 b0 novy"},
         1,
         {9},
         {}},
        {"a spare whose slot a flagged drill holds is no spare",
         {{0.8, 3, {}, 99, 100}, {0.8, 7, {}, 0, 100}},
         {{3, 10}, {7, 2}},
         {{3, 0}},
         {},
         {"1+1 T3 b0", "2+9 T1 b0 novy"},
         1,
         {9},
         {}},
        {"counts at zero, the table's limit",
         {{0.8, 3, {}, 0, 0}},
         {{3, 50}},
         {{3, 0}},
         {},
         {"1+50 T3 b0"},
         0,
         {50},
         {}},
        {"far past the limit: a fresh bit before the first hole, no change added",
         {{0.8, 3, {}, 5000, 1000}},
         {{3, 30}},
         {{3, 0}},
         {},
         {"1+30 T3 b0 novy"},
         0,
         {30},
         {QStringLiteral(
             "T3 0,8 mm: vrták má 5000 zásahů z limitu 1000, výměna za nový vrták před prvním otvorem")}},
        {"far past the limit: the spare drills the whole run",
         {{0.8, 3, {}, 5000, 1000}, {0.8, 7, {}, 0, 1000}},
         {{3, 30}},
         {{3, 0}},
         {},
         {"1+30 T7 b1 nahradni"},
         0,
         {5000, 30},
         {QStringLiteral("T3 0,8 mm: vrták má 5000 zásahů z limitu 1000, vrtá místo něj náhradní vrták T7")}},
        // Three plain hits, a slot of four (rows 4..7), three plain: the slot begins at 3 < 5 and goes
        // whole with the worn bit, which ends at 7.
        {"a slot goes whole with the part it begins in",
         {{1.0, 2, {}, 0, 5}},
         {{2, 10}},
         {{2, 0}},
         {0, 0, 0, 0, -1, 1, 1, -1, 0, 0, 0},
         {"1+7 T2 b0", "8+3 T1 b0 novy"},
         1,
         {3},
         {}},
        {"a slot that begins at the limit goes to the fresh bit",
         {{1.0, 2, {}, 0, 5}},
         {{2, 10}},
         {{2, 0}},
         {0, 0, 0, 0, 0, 0, -4, 4, 4, -4, 0},
         {"1+5 T2 b0", "6+5 T1 b0 novy"},
         1,
         {5},
         {}},
        {"a slot longer than the limit",
         {{1.0, 2, {}, 0, 2}},
         {{2, 6}},
         {{2, 0}},
         {0, -1, 1, 1, -1, 0, 0},
         {"1+4 T2 b0", "5+2 T1 b0 novy"},
         1,
         {2},
         {}},
        {"drills no bit drills neither wear nor split",
         {{0.8, 3, {}, 0, 2}},
         {{5, 10}, {3, 2}},
         {{3, 0}},
         {},
         {"11+2 T3 b0"},
         0,
         {2},
         {}},
        {"two bits, each its own limit",
         {{0.4, 1, {}, 10, 12}, {0.8, 2, {}, 0, 3}},
         {{1, 5}, {2, 7}},
         {{1, 0}, {2, 1}},
         {},
         {"1+2 T1 b0", "3+3 T3 b0 novy", "6+3 T2 b1", "9+3 T4 b1 novy", "12+1 T5 b1 novy"},
         3,
         {3, 1},
         {}},
    };
    const TLimityVrtaku limity;
    for (const TPripad& p : pripady) {
        SCOPED_TRACE(p.popis);
        const std::vector<std::uint8_t> t = Sloupec(p.behy);
        const int n = int(t.size()) - 1;
        ASSERT_TRUE(p.drazky.empty() || int(p.drazky.size()) == n + 1);
        const TRozdeleniBehu r =
            RozdelBehy(t, p.drazky.empty() ? nullptr : p.drazky.data(), n, Mapa(p.mapa), p.zasobnik, limity);
        ASSERT_EQ(r.Chyba, QString());
        EXPECT_EQ(Popisy(r.Dily), p.dily);
        EXPECT_EQ(r.PridanychVymen, p.pridanych);
        std::vector<std::int64_t> po;
        for (const TOpotrebeniBitu& o : r.Bity)
            po.push_back(o.Po);
        EXPECT_EQ(po, p.po);
        if (!p.upozorneni.isEmpty()) {
            EXPECT_EQ(r.Upozorneni, p.upozorneni);
        }
        // Runs: one per flagged run, one per part.
        int behu = 0;
        for (int i = 1; i <= n; ++i)
            behu += i == 1 || t[std::size_t(i)] != t[std::size_t(i) - 1];
        int oznacenych = behu;
        for (int i = 1; i <= n; ++i)
            if ((i == 1 || t[std::size_t(i)] != t[std::size_t(i) - 1]) &&
                Mapa(p.mapa)[t[std::size_t(i)]] >= 0)
                --oznacenych;
        EXPECT_EQ(r.Behu, oznacenych + int(r.Dily.size()));
    }

    // The worn bit at its limit and the spare: what each bit's entry says.
    const TRozdeleniBehu r = RozdelBehy(Sloupec({{3, 30}}), nullptr, 30, Mapa({{3, 0}}),
                                        {{0.8, 3, {}, 95, 100}, {0.8, 7, {}, 0, 100}}, limity);
    ASSERT_EQ(r.Bity.size(), 2u);
    EXPECT_EQ(r.Bity[0], (TOpotrebeniBitu{0, 3, 5, 95, 100, 100, true, 0, false}));
    EXPECT_EQ(r.Bity[1], (TOpotrebeniBitu{1, 7, 25, 0, 25, 100, false, 0, true}));

    // A material without limits: nothing wears out.
    TLimityVrtaku bez;
    bez.Material = QStringLiteral("neznamy");
    const TRozdeleniBehu b =
        RozdelBehy(Sloupec({{3, 50}}), nullptr, 50, Mapa({{3, 0}}), {{0.8, 3, {}, 99999, 0}}, bez);
    EXPECT_EQ(Popisy(b.Dily), (std::vector<std::string>{"1+50 T3 b0"}));
    EXPECT_EQ(b.Bity[0].Limit, 0);
    EXPECT_FALSE(b.Bity[0].DosahneLimitu);
}

TEST(OpotrebeniVrtaku, SplitRefusedWhenNumbersOrTheDrillListRunOut) {
    const TLimityVrtaku limity;
    // Every number 1..255 in use: no number for a fresh bit.
    std::vector<TBeh> behy;
    for (int v = 1; v <= 254; ++v)
        behy.push_back({v, 1});
    behy.push_back({255, 2});
    TRozdeleniBehu r =
        RozdelBehy(Sloupec(behy), nullptr, 256, Mapa({{255, 0}}), {{0.8, 255, {}, 0, 1}}, limity);
    EXPECT_EQ(r.Chyba, QStringLiteral("Pro výměnu opotřebeného vrtáku 0.8 mm nezbývá volné číslo nástroje."));
    // More runs than the drill list holds.
    behy.clear();
    for (int k = 0; k < 130; ++k) {
        behy.push_back({1, 1});
        behy.push_back({2, 1});
    }
    behy.push_back({9, 3});
    r = RozdelBehy(Sloupec(behy), nullptr, 263, Mapa({{9, 0}}), {{0.8, 9, {}, 0, 1}}, limity);
    EXPECT_EQ(r.Chyba,
              QStringLiteral("Po výměnách opotřebených vrtáků by práce měla 263 úseků vrtáků a seznam "
                             "vrtáků jich více než 255 nepojme."));
}

namespace {
// A generated board into the global table, as a load leaves it, with its slot column.
void NaplnTabulku(const TNahodnaDeska& d, const std::vector<std::int32_t>& drazky) {
    PocetOtvoru = d.Pocet();
    for (int i = 1; i <= d.Pocet(); ++i) {
        const auto k = std::size_t(i);
        OtvorX[k] = d.X[k];
        OtvorY[k] = d.Y[k];
        OtvorVrtak[k] = d.T[k];
        OtvorDrazka[k] = drazky[k];
        OtvorZobrazen[k] = 1;
        OtvorVybran[k] = 0;
    }
}

// Slots on a board: now and then a block of 2..6 consecutive hits of one drill, ends negative.
std::vector<std::int32_t> Drazky(std::mt19937& rng, const TNahodnaDeska& d, bool sDrazkami) {
    std::vector<std::int32_t> out(std::size_t(d.Pocet()) + 1, 0);
    if (!sDrazkami) return out;
    std::int32_t cislo = 0;
    for (int i = 1; i <= d.Pocet();) {
        if (rng() % 8 != 0) {
            ++i;
            continue;
        }
        int m = 2 + int(rng() % 5);
        int j = i;
        while (j - i + 1 < m && j < d.Pocet() && d.T[std::size_t(j) + 1] == d.T[std::size_t(i)])
            ++j;
        ++cislo;
        for (int k = i; k <= j; ++k)
            out[std::size_t(k)] = (k == i || k == j) ? -cislo : cislo;
        i = j + 1;
    }
    return out;
}
} // namespace

// On generated boards: the split keeps every hole, its order within its bit's run and its bit's
// size, never splits a slot, and adds exactly the changes the limits need: every part but a run's
// last ends at its limit, no part begins a block past its limit, and without slots the number of
// parts is what the capacities of the worn bit, the spares and fresh bits give. Carried out, the
// table has those runs and the job time one change per run; planned again it stays as it is.
TEST(OpotrebeniVrtaku, SplitKeepsEveryHoleAndAddsExactlyTheChangesNeeded) {
    std::mt19937 rng(36);
    const TProfilStroje profil;
    int rozdeleno = 0, sNahradnim = 0, sDrazkou = 0, odmitnuto = 0;
    for (int kolo = 0; kolo < 250; ++kolo) {
        SCOPED_TRACE("board " + std::to_string(kolo));
        const bool sDrazkami = kolo % 2 == 1;
        const int n = int(rng() % 500);
        const TNahodnaDeska d =
            NahodnaDeska(rng, TDruhDesky(rng() % int(TDruhDesky::Pocet)), n, 1 + int(rng() % 8));
        const std::vector<std::int32_t> drazky = Drazky(rng, d, sDrazkami);
        // Drills of a few sizes (some without a bit or a diameter); a rack with spares, worn bits,
        // own limits small enough to split, slots from a shuffled pool.
        const double velikosti[] = {0.3, 0.5, 0.8, 1.0, 1.2};
        std::array<double, 256> prumer{};
        for (auto& p : prumer)
            p = rng() % 7 == 0 ? (rng() % 2 ? 0.0 : 2.5) : velikosti[rng() % 5];
        std::vector<int> sloty;
        for (int s = 1; s <= 40; ++s)
            sloty.push_back(s);
        std::shuffle(sloty.begin(), sloty.end(), rng);
        TZasobnik z;
        for (double v : velikosti) {
            const int kusu = int(rng() % 3);
            for (int k = 0; k < kusu; ++k) {
                TBitZasobniku b{v, -1, {}};
                if (rng() % 4 != 0) {
                    b.Pozice = sloty.back();
                    sloty.pop_back();
                }
                b.Limit = rng() % 4 == 0 ? 0 : 1 + std::int64_t(rng() % 60);
                b.Zasahu = std::int64_t(rng() % 90);
                z.push_back(b);
            }
        }
        TLimityVrtaku limity;
        limity.Material = rng() % 2 ? QStringLiteral("FR4") : QStringLiteral("PTFE");
        auto prumerVrtaku = [&](std::uint8_t t, double& mm) {
            mm = prumer[t];
            return mm > 0;
        };
        const TPlanZasobniku plan =
            PlanZasobniku(d.T, drazky.data(), n, prumerVrtaku, z, TPravidloPrirazeni{}, limity);
        if (!plan.Chyba().isEmpty()) {
            // Only the assignment's refusals (a slot on a flagged drill's number) or numbers running
            // out can stop a plan.
            ++odmitnuto;
            continue;
        }
        const TPrirazeni& p = plan.Prirazeni;

        // Every hole once, in the assignment's order.
        ASSERT_EQ(int(plan.Poradi.size()), n + 1);
        std::vector<int> serazene(plan.Poradi.begin() + 1, plan.Poradi.end());
        std::sort(serazene.begin(), serazene.end());
        for (int i = 1; i <= n; ++i)
            ASSERT_EQ(serazene[std::size_t(i) - 1], i);

        // The column after the assignment, and after the split.
        std::vector<std::uint8_t> prirazene(std::size_t(n) + 1, 0), konec(std::size_t(n) + 1, 0);
        std::vector<std::int32_t> drazkyPo(std::size_t(n) + 1, 0);
        for (int k = 1; k <= n; ++k) {
            const auto r = std::size_t(plan.Poradi[std::size_t(k)]);
            prirazene[std::size_t(k)] = p.NoveCislo[d.T[r]];
            drazkyPo[std::size_t(k)] = drazky[r];
        }
        konec = prirazene;
        int dalsi = 1;
        for (const TDilBehu& dil : plan.Rozdeleni.Dily) {
            // Parts in table order, next to each other within one run of one bit.
            ASSERT_GE(dil.Prvni, dalsi);
            ASSERT_GE(dil.Otvoru, 1);
            for (int k = dalsi; k < dil.Prvni; ++k)
                ASSERT_LT(p.BitNovehoVrtaku(prirazene[std::size_t(k)]), 0)
                    << "a bit's hole left out of every part";
            for (int k = dil.Prvni; k < dil.Prvni + dil.Otvoru; ++k) {
                ASSERT_EQ(prirazene[std::size_t(k)], prirazene[std::size_t(dil.Prvni)]);
                konec[std::size_t(k)] = dil.Vrtak;
            }
            dalsi = dil.Prvni + dil.Otvoru;
        }
        for (int k = dalsi; k <= n; ++k)
            ASSERT_LT(p.BitNovehoVrtaku(prirazene[std::size_t(k)]), 0);

        // The order within a bit's run: the rows of each drill number after the assignment keep
        // their order.
        std::map<int, int> posledni;
        for (int k = 1; k <= n; ++k) {
            int& r = posledni[prirazene[std::size_t(k)]];
            ASSERT_GT(plan.Poradi[std::size_t(k)], r);
            r = plan.Poradi[std::size_t(k)];
        }
        // Each hole's bit size: the new number's bit has the diameter of the bit its drill mapped to.
        for (int k = 1; k <= n; ++k) {
            const int puvodni = p.BitNovehoVrtaku(prirazene[std::size_t(k)]);
            const int novy = p.BitNovehoVrtaku(konec[std::size_t(k)]);
            ASSERT_EQ(puvodni < 0, novy < 0);
            if (puvodni >= 0)
                ASSERT_EQ(Nm(z[std::size_t(novy)].PrumerMm), Nm(z[std::size_t(puvodni)].PrumerMm));
            else
                ASSERT_EQ(konec[std::size_t(k)], prirazene[std::size_t(k)]);
        }
        // No slot split apart.
        for (int k = 2; k <= n; ++k) {
            if (drazkyPo[std::size_t(k)] != 0 &&
                std::abs(drazkyPo[std::size_t(k)]) == std::abs(drazkyPo[std::size_t(k) - 1])) {
                ASSERT_EQ(konec[std::size_t(k)], konec[std::size_t(k) - 1]) << "a slot split at row " << k;
            }
        }

        // Exactly the changes the limits need.
        int castiBehu = 0, behuBitu = 0;
        for (std::size_t i = 0; i < plan.Rozdeleni.Dily.size(); ++i) {
            const TDilBehu& dil = plan.Rozdeleni.Dily[i];
            const bool posledniVBehu =
                i + 1 == plan.Rozdeleni.Dily.size() ||
                plan.Rozdeleni.Dily[i + 1].Prvni != dil.Prvni + dil.Otvoru ||
                prirazene[std::size_t(plan.Rozdeleni.Dily[i + 1].Prvni)] != prirazene[std::size_t(dil.Prvni)];
            const bool prvniVBehu =
                dil.Prvni == 1 || prirazene[std::size_t(dil.Prvni) - 1] != prirazene[std::size_t(dil.Prvni)];
            behuBitu += prvniVBehu;
            ++castiBehu;
            // The part begins below its limit (a fresh bit at 0).
            if (dil.Limit > 0) {
                ASSERT_LT(dil.Pred, dil.Limit);
            }
            if (dil.NovyVrtak) {
                ASSERT_EQ(dil.Pred, 0);
            }
            // It ended because its bit reached the limit, unless it is the run's last.
            if (!posledniVBehu) {
                ASSERT_TRUE(dil.Limit > 0 && dil.Pred + dil.Otvoru >= dil.Limit);
            }
            // Its last block began below the limit.
            int posledniBlok = 1;
            const int konecDilu = dil.Prvni + dil.Otvoru - 1;
            const std::int32_t c = std::abs(drazkyPo[std::size_t(konecDilu)]);
            if (c != 0)
                while (konecDilu - posledniBlok >= dil.Prvni &&
                       std::abs(drazkyPo[std::size_t(konecDilu - posledniBlok)]) == c)
                    ++posledniBlok;
            if (dil.Limit > 0) {
                ASSERT_LT(dil.Pred + dil.Otvoru - posledniBlok, dil.Limit);
            }
            if (c != 0 && posledniBlok > 1) ++sDrazkou;
            if (dil.Nahradni) ++sNahradnim;
        }
        EXPECT_EQ(plan.Rozdeleni.PridanychVymen, castiBehu - behuBitu);
        rozdeleno += plan.Rozdeleni.PridanychVymen > 0;

        // Without slots the parts are the capacities' count: the worn bit's rest, then the spares'
        // rests in rack order, then fresh bits of the last one's limit.
        if (!sDrazkami) {
            std::array<bool, 256> vTabulce{};
            for (int k = 1; k <= n; ++k)
                vTabulce[prirazene[std::size_t(k)]] = true;
            std::vector<bool> primarni(z.size(), false);
            for (int t = 0; t < 256; ++t)
                if (vTabulce[std::size_t(t)] && p.BitNovehoVrtaku(std::uint8_t(t)) >= 0)
                    primarni[std::size_t(p.BitNovehoVrtaku(std::uint8_t(t)))] = true;
            int ocekavane = 0;
            for (int k = 1; k <= n;) {
                int j = k;
                while (j < n && prirazene[std::size_t(j) + 1] == prirazene[std::size_t(k)])
                    ++j;
                const int bit = p.BitNovehoVrtaku(prirazene[std::size_t(k)]);
                if (bit >= 0) {
                    // The chain: the worn bit, then the spares that are not worn out, in rack order.
                    auto kapacita = [&](int b) { // -1: no limit
                        const std::int64_t l = limity.Limit(z[std::size_t(b)]);
                        return l == 0 ? std::int64_t(-1)
                                      : std::max<std::int64_t>(0, l - z[std::size_t(b)].Zasahu);
                    };
                    std::vector<int> retez{bit};
                    for (std::size_t s = 0; s < z.size(); ++s)
                        if (int(s) != bit && !primarni[s] &&
                            Nm(z[s].PrumerMm) == Nm(z[std::size_t(bit)].PrumerMm) && z[s].Pozice >= 1 &&
                            !vTabulce[std::size_t(z[s].Pozice)] && kapacita(int(s)) != 0)
                            retez.push_back(int(s));
                    std::int64_t zbyva = j - k + 1;
                    int casti = 0;
                    for (int b : retez) {
                        if (zbyva <= 0) break;
                        const std::int64_t c = kapacita(b);
                        if (c == 0) continue;
                        ++casti;
                        zbyva = c < 0 ? 0 : zbyva - c;
                    }
                    // Then fresh bits in the place of the chain's last, of its limit.
                    if (zbyva > 0) {
                        const std::int64_t l = limity.Limit(z[std::size_t(retez.back())]);
                        casti += int((zbyva + l - 1) / l);
                    }
                    ocekavane += casti - 1;
                }
                k = j + 1;
            }
            EXPECT_EQ(plan.Rozdeleni.PridanychVymen, ocekavane);
        }

        // Carried out on the table: the column, the runs, the job time's changes.
        NaplnTabulku(d, drazky);
        const std::vector<TPolozkaVrtaku> seznam = PouzijPlan(plan, n);
        int behu = 0;
        for (int k = 1; k <= n; ++k) {
            ASSERT_EQ(OtvorVrtak[std::size_t(k)], konec[std::size_t(k)]);
            ASSERT_EQ(OtvorX[std::size_t(k)], d.X[std::size_t(plan.Poradi[std::size_t(k)])]);
            ASSERT_EQ(OtvorDrazka[std::size_t(k)], drazkyPo[std::size_t(k)]);
            behu += k == 1 || konec[std::size_t(k)] != konec[std::size_t(k) - 1];
        }
        EXPECT_EQ(int(seznam.size()), behu);
        EXPECT_EQ(plan.Rozdeleni.Behu, behu);
        const TCasPrace cas = CasPrace({OtvorX.data(), OtvorY.data(), OtvorVrtak.data(), n}, profil);
        EXPECT_DOUBLE_EQ(cas.Vymeny, behu * profil.CasVymeny);

        // Planned again after the job, the board stays as it is, with the same identity.
        auto prumerPo = [&](std::uint8_t t, double& mm) {
            const int b = p.BitNovehoVrtaku(t);
            mm = b >= 0 ? z[std::size_t(b)].PrumerMm : prumer[t];
            return mm > 0;
        };
        const std::span<const std::uint8_t> sloupec(OtvorVrtak.data(), std::size_t(n) + 1);
        const TPlanZasobniku znovu =
            PlanPrace(sloupec, OtvorDrazka.data(), n, prumerPo, z, TPravidloPrirazeni{}, limity);
        ASSERT_EQ(znovu.Chyba(), QString());
        for (int k = 1; k <= n; ++k)
            ASSERT_EQ(znovu.Poradi[std::size_t(k)], k);
        ASSERT_EQ(znovu.Rozdeleni.Dily, plan.Rozdeleni.Dily);
        EXPECT_EQ(znovu.Rozdeleni.Bity, plan.Rozdeleni.Bity);
        EXPECT_EQ(IdentitaPrace(znovu, z, OtvorX.data(), OtvorY.data(), sloupec, n),
                  IdentitaPrace(plan, z, d.X.data(), d.Y.data(), d.T, n));
    }
    PocetOtvoru = 0;
    // The boards did split, used spares and put slots at limits.
    EXPECT_GT(rozdeleno, 50);
    EXPECT_GT(sNahradnim, 10);
    EXPECT_GT(sDrazkou, 3);
    EXPECT_LT(odmitnuto, 50);
}

TEST(OpotrebeniVrtaku, IdentityOfAJob) {
    // Four holes of two drills mapped onto one bit and one hole without a bit.
    const std::vector<std::int32_t> x{0, 0, 100, 200, 300, 400}, y{0, 0, 0, 50, 50, 0};
    const std::vector<std::uint8_t> t{0, 1, 2, 1, 2, 9};
    const TZasobnik z{{0.8, 4, {}}};
    auto prumer = [](std::uint8_t v, double& mm) {
        mm = v == 1 ? 0.79 : v == 2 ? 0.81 : 5.0;
        return true;
    };
    const TLimityVrtaku limity;
    const TPlanZasobniku plan = PlanZasobniku(t, nullptr, 5, prumer, z, {}, limity);
    const std::string id = IdentitaPrace(plan, z, x.data(), y.data(), t, 5);
    EXPECT_EQ(id.size(), 16u);
    EXPECT_TRUE(JeIdentitaPrace(id));
    // The same holes in another order and under other numbers of the same bit: the same job.
    const std::vector<std::int32_t> x2{0, 300, 400, 200, 100, 0}, y2{0, 50, 0, 50, 0, 0};
    const std::vector<std::uint8_t> t2{0, 4, 9, 4, 7, 4};
    auto prumer2 = [](std::uint8_t v, double& mm) {
        mm = v == 9 ? 5.0 : 0.8;
        return true;
    };
    const TPlanZasobniku plan2 = PlanZasobniku(t2, nullptr, 5, prumer2, z, {}, limity);
    EXPECT_EQ(IdentitaPrace(plan2, z, x2.data(), y2.data(), t2, 5), id);
    // A hole moved, or the bit of another size: another job.
    std::vector<std::int32_t> x3 = x;
    x3[3] = 201;
    EXPECT_NE(IdentitaPrace(plan, z, x3.data(), y.data(), t, 5), id);
    const TZasobnik jiny{{0.75, 4, {}}};
    const TPlanZasobniku plan3 = PlanZasobniku(t, nullptr, 5, prumer, jiny, {}, limity);
    EXPECT_NE(IdentitaPrace(plan3, jiny, x.data(), y.data(), t, 5), id);
}

TEST(OpotrebeniVrtaku, LoggedOnceCountsSurviveTheFile) {
    // 30 holes of a 0.8 mm bit at 95 of 100 with a spare: 5 for it, 25 for the spare.
    std::vector<std::uint8_t> t{0};
    std::vector<std::int32_t> x{0}, y{0};
    for (int i = 0; i < 30; ++i) {
        t.push_back(1);
        x.push_back(100 * i);
        y.push_back(0);
    }
    const TZasobnik z{{0.8, 3, QStringLiteral("karbid"), 95, 100}, {0.8, 7, {}, 0, 100}, {1.0, 2, {}, 10, 0}};
    auto prumer = [](std::uint8_t, double& mm) {
        mm = 0.8;
        return true;
    };
    const TLimityVrtaku limity;
    const TPlanZasobniku plan = PlanPrace(t, nullptr, 30, prumer, z, {}, limity);
    const std::string id = IdentitaPrace(plan, z, x.data(), y.data(), t, 30);
    const TZapsanePrace prace{"0000000000000001"};
    const TZapisPrace zapis = ZapisPraci(plan, id, z, prace, false);
    ASSERT_EQ(zapis.Chyba, QString());
    EXPECT_FALSE(zapis.UzZapsana);
    EXPECT_EQ(zapis.Zasobnik,
              (TZasobnik{
                  {0.8, 3, QStringLiteral("karbid"), 100, 100}, {0.8, 7, {}, 25, 100}, {1.0, 2, {}, 10, 0}}));
    EXPECT_EQ(zapis.Prace, (TZapsanePrace{"0000000000000001", id}));

    // Saved and read back: the same counts and jobs.
    QTemporaryDir dir;
    const QString cesta = dir.filePath(QStringLiteral("zasobnik.txt"));
    ASSERT_EQ(UlozZasobnik(cesta, zapis.Zasobnik, zapis.Prace), QString());
    TZasobnik zpet;
    TZapsanePrace pracePo;
    ASSERT_EQ(NactiZasobnik(cesta, zpet, &pracePo), QString());
    EXPECT_EQ(zpet, zapis.Zasobnik);
    EXPECT_EQ(pracePo, zapis.Prace);

    // Logged again: refused, the rack as it was; asked for, logged once more.
    const TPlanZasobniku plan2 = PlanPrace(t, nullptr, 30, prumer, zpet, {}, limity);
    const TZapisPrace znovu = ZapisPraci(plan2, id, zpet, pracePo, false);
    EXPECT_TRUE(znovu.UzZapsana);
    EXPECT_EQ(znovu.Chyba,
              QStringLiteral("Tato práce už je v zásobníku zapsána (job=%1): zásahy jejích otvorů už "
                             "jsou v počtech vrtáků.")
                  .arg(QString::fromStdString(id)));
    EXPECT_EQ(znovu.Zasobnik, zpet);
    EXPECT_EQ(znovu.Prace, pracePo);
    const TZapisPrace opet = ZapisPraci(plan2, id, zpet, pracePo, true);
    ASSERT_EQ(opet.Chyba, QString());
    // The worn bit stays at its limit (the spare takes over), the spare goes on to 55.
    EXPECT_EQ(opet.Zasobnik[0].Zasahu, 100);
    EXPECT_EQ(opet.Zasobnik[1].Zasahu, 55);
    EXPECT_EQ(opet.Prace, pracePo);

    // Nothing for the rack: refused.
    const TZasobnik jiny{{3.2, 1, {}}};
    const TPlanZasobniku nic = PlanPrace(t, nullptr, 30, prumer, jiny, {}, limity);
    EXPECT_EQ(ZapisPraci(nic, id, jiny, {}, false).Chyba,
              QStringLiteral("Žádný otvor desky nevrtá vrták zásobníku: není co zapsat."));

    // The oldest jobs are forgotten beyond the limit.
    TZapsanePrace mnoho;
    for (std::size_t k = 0; k < MaxZapsanychPraci; ++k) {
        char b[17];
        std::snprintf(b, sizeof b, "%016zx", k);
        mnoho.push_back(b);
    }
    const TZapisPrace plno = ZapisPraci(plan, id, z, mnoho, false);
    ASSERT_EQ(plno.Prace.size(), MaxZapsanychPraci);
    EXPECT_EQ(plno.Prace.front(), "0000000000000001");
    EXPECT_EQ(plno.Prace.back(), id);
}

// A board assigned with a plating allowance is logged as it stands: the allowance is not added again.
TEST(OpotrebeniVrtaku, AssignedBoardLoggedAsItStands) {
    const TZasobnik z{{0.8, 1, {}}, {0.9, 2, {}}, {1.0, 3, {}}};
    const TPravidloPrirazeni pridavek{0.1, 0.05, 0.1};
    const TLimityVrtaku limity;
    const std::vector<std::uint8_t> t{0, 1, 1, 2};
    // The design: 0.7 and 0.8 mm, wanting 0.8 and 0.9 mm bits.
    auto navrh = [](std::uint8_t v, double& mm) {
        mm = v == 1 ? 0.7 : 0.8;
        return true;
    };
    const TPlanZasobniku plan = PlanPrace(t, nullptr, 3, navrh, z, pridavek, limity);
    ASSERT_EQ(plan.Rozdeleni.Bity.size(), 2u);
    EXPECT_EQ(plan.Rozdeleni.Bity[0].Bit, 0);
    EXPECT_EQ(plan.Rozdeleni.Bity[1].Bit, 1);
    // The file the assignment wrote: T1 and T2 with the bits' 0.8 and 0.9 mm.
    auto soubor = [](std::uint8_t v, double& mm) {
        mm = v == 1 ? 0.8 : 0.9;
        return true;
    };
    const TPlanZasobniku prace = PlanPrace(t, nullptr, 3, soubor, z, pridavek, limity);
    EXPECT_EQ(prace.Rozdeleni.Bity, plan.Rozdeleni.Bity);
    const std::vector<std::int32_t> xy{0, 10, 20, 30};
    EXPECT_EQ(IdentitaPrace(prace, z, xy.data(), xy.data(), t, 3),
              IdentitaPrace(plan, z, xy.data(), xy.data(), t, 3));
}
