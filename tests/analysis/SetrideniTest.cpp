// Sorting the holes by drill, driven as the user drives it: a loaded file, the menu item, then the
// table, the grid, the drill list, the colours and the progress dialog as they end up.
#include "Dirkomat_Prubeh.h"
#include "TestUtil.h"

#include <set>
#include <string>
#include <vector>

namespace {
TDirkomatForm* F() {
    return DirkomatForm;
}

// The holes in table order, each by its X (the tests give every hole its own X).
std::vector<int> PoradiX() {
    std::vector<int> out;
    for (int i = 1; i <= PocetOtvoru; ++i)
        out.push_back(OtvorX[std::size_t(i)]);
    return out;
}

struct TPolozka {
    QString text;
    TColor barva;
    bool zaskrtnuta;
    bool operator==(const TPolozka&) const = default;
};
std::vector<TPolozka> Seznam() {
    std::vector<TPolozka> out;
    for (int i = 0; i < F()->SeznamVrtaku->Count(); ++i)
        out.push_back(
            {F()->SeznamVrtaku->Text(i), F()->SeznamVrtaku->Object(i), F()->SeznamVrtaku->Checked(i)});
    return out;
}
void PrintTo(const TPolozka& p, std::ostream* os) {
    *os << p.text.toStdString() << " #" << std::hex << p.barva << (p.zaskrtnuta ? " ticked" : "");
}

class SetrideniTest : public DirkomatTest {
protected:
    void Setrid() { F()->Setditotvorydlevrtk1->trigger(); }
    // Every grid row shows its hole.
    void OverMrizku() {
        for (int i = 1; i <= PocetOtvoru; ++i) {
            const auto r = std::size_t(i);
            EXPECT_EQ(F()->Souradnice->Cell(0, i), QString::number(OtvorX[r])) << "row " << i;
            EXPECT_EQ(F()->Souradnice->Cell(1, i), QString::number(OtvorY[r])) << "row " << i;
            EXPECT_EQ(F()->Souradnice->Cell(2, i), QString::number(OtvorVrtak[r])) << "row " << i;
        }
    }
};
} // namespace

TEST_F(SetrideniTest, OrdersAndRebuildsAsTheExchangeSortDoes) {
    struct Pripad {
        const char* nazev;
        std::string soubor;
        std::vector<int> poradi; // X of the holes after the sort
        std::vector<TPolozka> seznam;
    };
    const std::vector<Pripad> pripady = {
        // A, B, C of drills 2, 2, 1 end as C, B, A.
        {"2 2 1", "T2\nX1Y0\nX2Y0\nT1\nX3Y0\n", {3, 2, 1}, {{"T 1", clMaroon, true}, {"T 2", clBlack, true}}},
        // a, b, c, d of drills 3, 1, 2, 1 end as b, d, c, a.
        {"3 1 2 1",
         "T3\nX1Y0\nT1\nX2Y0\nT2\nX3Y0\nT1\nX4Y0\n",
         {2, 4, 3, 1},
         {{"T 1", clMaroon, true}, {"T 2", clGreen, true}, {"T 3", clBlack, true}}},
        {"ascending",
         "T1\nX1Y0\nX2Y0\nT4\nX3Y0\n",
         {1, 2, 3},
         {{"T 1", clBlack, true}, {"T 4", clMaroon, true}}},
        // Drill 0 comes first and gets its entry.
        {"drill 0",
         "T1\nX1Y0\nT0\nX2Y0\nX3Y0\n",
         {2, 3, 1},
         {{"T 0", clMaroon, true}, {"T 1", clBlack, true}}},
        // Holes before the first tool have drill 0 and no entry until the sort.
        {"no tool first",
         "X1Y0\nT7\nX2Y0\nX3Y0\n",
         {1, 2, 3},
         {{"T 0", clBlack, true}, {"T 7", clBlack, true}}},
        // A drill that comes back takes the colour of its first hole.
        {"1 2 1",
         "T1\nX1Y0\nT2\nX2Y0\nT1\nX3Y0\n",
         {1, 3, 2},
         {{"T 1", clBlack, true}, {"T 2", clMaroon, true}}},
    };
    for (const Pripad& p : pripady) {
        SCOPED_TRACE(p.nazev);
        ObnovStartovniStav();
        OtevriText(p.soubor);
        const int n = PocetOtvoru;
        // The grid is rewritten from the table, whatever it showed.
        F()->Souradnice->SetCell(0, 1, QStringLiteral("x"));
        DialogSeam::Reset();
        Setrid();
        EXPECT_TRUE(Zpravy().empty());
        EXPECT_EQ(PoradiX(), p.poradi);
        EXPECT_EQ(Seznam(), p.seznam);
        EXPECT_EQ(PocetVrtaku, p.seznam.size());
        OverMrizku();
        EXPECT_EQ(F()->Souradnice->RowCount(), n + 1);
        EXPECT_EQ(DataZmenena, 1);
        EXPECT_EQ(F()->StatusBar->PanelText(2), QStringLiteral("Data byla změněna"));
        EXPECT_FALSE(Prubeh->Visible());
        EXPECT_EQ(Prubeh->InfoText->Caption(), QStringLiteral("Probíhá třídění otvorů"));
        EXPECT_EQ(Prubeh->PrubehBar->MaxValue(), n * n + n);
        EXPECT_EQ(Prubeh->PrubehBar->Progress(), n * n + n);
    }
}

TEST_F(SetrideniTest, ColoursFollowEachDrillsFirstHoleAndEveryHoleIsShown) {
    // Drills 1, 2, 1, 2: entries of palette pairs 1 to 4. Drill 2 is hidden, hole 4 selected.
    OtevriText("T1\nX1Y0\nT2\nX2Y0\nT1\nX3Y0\nT2\nX4Y0\n");
    F()->SeznamVrtaku->ToggleCheck(1);
    ASSERT_EQ(OtvorZobrazen[2], 0);
    OtvorVybran[4] = 1;
    // Hole 1 in a colour of no palette pair: the holes that take it keep their selection colour.
    OtvorBarva[1] = 0x123456;
    OtvorBarvaVyberu[1] = 0x654321;
    Setrid();

    struct Otvor {
        int x;
        TColor barva, vyber;
        int zobrazen, vybran;
        bool operator==(const Otvor&) const = default;
    };
    std::vector<Otvor> otvory;
    for (int i = 1; i <= PocetOtvoru; ++i) {
        const auto r = std::size_t(i);
        otvory.push_back({OtvorX[r], OtvorBarva[r], OtvorBarvaVyberu[r], OtvorZobrazen[r], OtvorVybran[r]});
    }
    const std::vector<Otvor> ocekavane = {
        {1, 0x123456, 0x654321, 1, 0}, // the first of drill 1 keeps both its colours
        {3, 0x123456, clLime, 1, 0},   // palette pair 3 before: its selection colour stays
        {2, clMaroon, clRed, 1, 0},    // the first of drill 2 (pair 2)
        {4, clMaroon, clRed, 1, 1},    // pair 4 before: now pair 2; still selected
    };
    EXPECT_EQ(otvory, ocekavane);
    EXPECT_EQ(Seznam(), (std::vector<TPolozka>{{"T 1", 0x123456, true}, {"T 2", clMaroon, true}}));
}

TEST_F(SetrideniTest, RefusesWithoutDrillEntriesOrWithMoreDrillsThanTheListHolds) {
    // Only holes without a tool: no entry.
    OtevriText("X2Y0\nX1Y0\n");
    DialogSeam::Reset();
    Setrid();
    EXPECT_EQ(Zpravy(), std::vector<QString>{QStringLiteral("Informace: Nejsou načtena žádná data !")});
    EXPECT_EQ(PoradiX(), (std::vector<int>{2, 1}));
    EXPECT_EQ(DataZmenena, 0);

    // Drill 0 without an entry, then 255 tools: 256 drills would need 256 entries.
    std::string soubor = "X0Y0\n";
    for (int t = 255; t >= 1; --t)
        soubor += "T" + std::to_string(t) + "\nX" + std::to_string(t) + "Y0\n";
    ObnovStartovniStav();
    OtevriText(soubor);
    ASSERT_EQ(PocetVrtaku, 255);
    ASSERT_EQ(PocetOtvoru, 256);
    DialogSeam::Reset();
    Setrid();
    ASSERT_EQ(Zpravy().size(), 1u);
    EXPECT_TRUE(
        Zpravy()[0].startsWith(QStringLiteral("POZOR: Otvory používají více než 255 různých vrtáků")));
    EXPECT_EQ(OtvorX[2], 255);
    EXPECT_EQ(PocetVrtaku, 255);
    EXPECT_EQ(F()->SeznamVrtaku->Count(), 255);
    EXPECT_EQ(DataZmenena, 0);
}

TEST_F(SetrideniTest, LargeTableMatchesTheDoubleLoopRowForRow) {
    // A few hundred holes of random drills through the whole command: every column moves with its
    // row, so the X column (all different) shows the permutation.
    std::string soubor;
    std::vector<std::pair<int, int>> otvory; // drill, X
    unsigned s = 12345;
    int t = 1;
    for (int i = 1; i <= 400; ++i) {
        // A new drill now and then: the file must not change tools more often than its list holds.
        s = s * 1103515245u + 12345u;
        if ((s >> 16) % 3 == 0) t = 1 + int((s >> 20) % 9);
        otvory.push_back({t, i});
        soubor += "T" + std::to_string(t) + "\nX" + std::to_string(i) + "Y" + std::to_string(-i) + "\n";
    }
    OtevriText(soubor);
    for (int i = 1; i <= 400; i += 7)
        OtvorVybran[std::size_t(i)] = 1;
    // The exchange sort, literally, on (drill, X) pairs.
    for (std::size_t i = 0; i < otvory.size(); ++i)
        for (std::size_t j = i; j < otvory.size(); ++j)
            if (otvory[i].first > otvory[j].first) std::swap(otvory[i], otvory[j]);
    Setrid();
    ASSERT_EQ(PocetOtvoru, 400);
    for (int i = 1; i <= 400; ++i) {
        const auto r = std::size_t(i);
        ASSERT_EQ(OtvorX[r], otvory[r - 1].second) << "row " << i;
        ASSERT_EQ(OtvorVrtak[r], otvory[r - 1].first) << "row " << i;
        ASSERT_EQ(OtvorY[r], OtvorX[r]) << "row " << i; // stored Y is the file's Y negated
        ASSERT_EQ(OtvorVybran[r], (OtvorX[r] - 1) % 7 == 0 ? 1 : 0) << "row " << i;
    }
    OverMrizku();
    std::set<int> vrtaky;
    for (const auto& o : otvory)
        vrtaky.insert(o.first);
    EXPECT_EQ(PocetVrtaku, vrtaky.size());
    EXPECT_GT(vrtaky.size(), 5u);
}
