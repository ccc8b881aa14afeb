// Deleting drills from the checklist: all unused ones at once, or the highlighted one, from the
// menu and from the checklist's own right-button menu.
#include "TestUtil.h"

#include "Dirkomat_DefinicePrumeruVrtaku.h"
#include "Dirkomat_Prubeh.h"
#include "Kresleni.h"

#include <QApplication>
#include <QContextMenuEvent>

#include <vector>

namespace {
struct Polozka {
    QString text;
    TColor barva;
    bool zaskrtnuta;
    bool operator==(const Polozka&) const = default;
};
void PrintTo(const Polozka& p, std::ostream* os) {
    *os << p.text.toStdString() << "/" << std::hex << p.barva << "/" << p.zaskrtnuta;
}
} // namespace

class VrtakyUpravyTest : public DirkomatTest {
protected:
    TDirkomatForm* f = DirkomatForm;
    TStringGrid* prumery = DefinicePrumeruVrtakuForm->Prumery;

    std::vector<Polozka> Seznam() const {
        std::vector<Polozka> out;
        for (int k = 0; k < f->SeznamVrtaku->Count(); ++k)
            out.push_back(
                {f->SeznamVrtaku->Text(k), f->SeznamVrtaku->Object(k), f->SeznamVrtaku->Checked(k)});
        return out;
    }
    std::vector<QString> Texty() const {
        std::vector<QString> out;
        for (const Polozka& p : Seznam())
            out.push_back(p.text);
        return out;
    }
    // Rows below the headings of the diameter grid: drill and millimetres.
    std::vector<std::pair<QString, QString>> RadkyPrumeru() const {
        std::vector<std::pair<QString, QString>> out;
        for (int r = 1; r < prumery->RowCount(); ++r)
            out.emplace_back(prumery->Cell(0, r), prumery->Cell(1, r));
        return out;
    }
    // The diameter grid's rows for the drill list, under the heading the dialog's showing writes.
    void RadkyProVrtaky() {
        prumery->SetCell(0, 0, QStringLiteral("Vrták"));
        DefinicePrumeruVrtakuForm->FormPaint();
    }
    void SmazNepouzite() {
        Application->Dispatch([this] { f->Smazatnepouitvrtky1Click(); });
    }
    void SmazVrtak(int index) {
        f->SeznamVrtaku->SetItemIndex(index);
        Application->Dispatch([this] { f->Smazatvrtk1Click(); });
    }
};

TEST_F(VrtakyUpravyTest, TheChecklistsMenuHoldsTheDrillCommands) {
    ASSERT_NE(f->SeznamVrtaku->PopupMenu, nullptr);
    const QList<QAction*> kontext = f->SeznamVrtaku->PopupMenu->actions();
    EXPECT_TRUE(kontext.contains(f->Zmnabarvyvrtku1));
    EXPECT_TRUE(kontext.contains(f->Smazatnepouitvrtky1));
    EXPECT_TRUE(kontext.contains(f->Smazatvrtk1));
}

TEST_F(VrtakyUpravyTest, RightButtonHighlightsTheDrillUnderThePointer) {
    OtevriText("T1\nX100Y100\nT2\nX200Y200\nT3\nX300Y300\n");
    for (int i = 1; i <= 3; ++i)
        OtvorVrtak[std::size_t(i)] = 1; // no hole uses T 2 or T 3 any more
    QApplication::processEvents();
    QListWidget* l = f->SeznamVrtaku;
    const QPoint naT2 = l->visualItemRect(l->item(1)).center();
    QContextMenuEvent e(QContextMenuEvent::Mouse, naT2, l->viewport()->mapToGlobal(naT2));
    QApplication::sendEvent(l->viewport(), &e);
    EXPECT_EQ(f->SeznamVrtaku->ItemIndex(), 1);
    EXPECT_TRUE(f->SeznamVrtaku->PopupMenu->isVisible());
    f->Smazatvrtk1->trigger();
    f->SeznamVrtaku->PopupMenu->hide();
    EXPECT_EQ(Texty(), (std::vector<QString>{QStringLiteral("T 1"), QStringLiteral("T 3")}));
    // Nothing is highlighted after the deletion, so a second command cannot take T 3 unasked.
    EXPECT_EQ(f->SeznamVrtaku->ItemIndex(), -1);

    // Below the items: nothing highlighted.
    const QPoint pod(5, l->viewport()->height() - 2);
    ASSERT_EQ(l->itemAt(pod), nullptr);
    f->SeznamVrtaku->SetItemIndex(0);
    f->SeznamVrtaku->ContextPopup(pod);
    EXPECT_EQ(f->SeznamVrtaku->ItemIndex(), -1);
    f->Smazatvrtk1->trigger();
    f->SeznamVrtaku->PopupMenu->hide();
    EXPECT_EQ(Zpravy(), std::vector<QString>{QStringLiteral("Dotaz: Není vybrán žádný vrták !")});
}

TEST_F(VrtakyUpravyTest, DeleteUnusedKeepsTheUsedWithTheirColoursAndTicks) {
    // T 2's only hole has gone over to T 3.
    OtevriText("T1\nX100Y100\nT2\nX200Y200\nT3\nX300Y300\n");
    OtvorVrtak[2] = 3;
    f->SeznamVrtaku->ToggleCheck(2);
    const unsigned long long kresleni = PocetVykresleni;
    SmazNepouzite();
    EXPECT_EQ(Seznam(), (std::vector<Polozka>{{QStringLiteral("T 1"), clBlack, true},
                                              {QStringLiteral("T 3"), clGreen, false}}));
    EXPECT_EQ(PocetVrtaku, 2);
    EXPECT_EQ(DataZmenena, 1);
    EXPECT_EQ(f->StatusBar->PanelText(2), QStringLiteral("Data byla změněna"));
    EXPECT_EQ(Prubeh->InfoText->Caption(), QStringLiteral("Probíhá prohledani nepoužitých vrtaků"));
    EXPECT_EQ(Prubeh->PrubehBar->MaxValue(), 9);
    // T 3 was examined last, at place 2: 2 * 3 + 3 lies beyond the maximum.
    EXPECT_EQ(Prubeh->PrubehBar->Progress(), 9);
    EXPECT_FALSE(Prubeh->isVisible());
    EXPECT_EQ(PocetVykresleni, kresleni);
    EXPECT_TRUE(Zpravy().empty());
    EXPECT_EQ(OtvorVrtak[2], 3);
    EXPECT_EQ(PocetOtvoru, 3);
}

TEST_F(VrtakyUpravyTest, DeleteUnusedCases) {
    const struct {
        const char* nazev;
        const char* soubor;
        std::vector<std::pair<int, int>> prepis; // hole, new drill
        int otvoru;                              // holes left (fewer: deleted by edits)
        std::vector<QString> zbyle;
        int pozice; // the gauge at the end
    } pripady[] = {
        {"two adjacent unused",
         "T1\nX1Y1\nT2\nX2Y2\nT3\nX3Y3\nT4\nX4Y4\n",
         {{2, 4}, {3, 1}},
         4,
         {QStringLiteral("T 1"), QStringLiteral("T 4")},
         12},
        {"no holes", "T1\nX1Y1\nT2\nX2Y2\n", {}, 0, {}, 0},
        {"twins of a used drill stay",
         "T1\nX1Y1\nT2\nX2Y2\nT1\nX3Y3\n",
         {{2, 1}},
         3,
         {QStringLiteral("T 1"), QStringLiteral("T 1")},
         9},
        {"all unused", "T1\nX1Y1\nT2\nX2Y2\nT3\nX3Y3\n", {{1, 9}, {2, 9}, {3, 9}}, 3, {}, 6},
    };
    for (const auto& p : pripady) {
        SCOPED_TRACE(p.nazev);
        ObnovStartovniStav();
        OtevriText(p.soubor);
        for (auto [i, v] : p.prepis)
            OtvorVrtak[std::size_t(i)] = std::uint8_t(v);
        PocetOtvoru = p.otvoru;
        SmazNepouzite();
        EXPECT_EQ(Texty(), p.zbyle);
        EXPECT_EQ(PocetVrtaku, p.zbyle.size());
        EXPECT_EQ(Prubeh->PrubehBar->Progress(), p.pozice);
        EXPECT_EQ(f->StatusBar->PanelText(2), QStringLiteral("Data byla změněna"));
    }
}

TEST_F(VrtakyUpravyTest, DeleteOneDrill) {
    OtevriText("T1\nX100Y100\nT2\nX200Y200\nT3\nX300Y300\n");
    OtvorVrtak[2] = 3;
    RadkyProVrtaky();
    for (int r = 1; r <= 3; ++r)
        prumery->SetCell(1, r, QString::number(r) + QStringLiteral(".00000"));
    const unsigned long long kresleni = PocetVykresleni;

    // Nothing highlighted.
    SmazVrtak(-1);
    // T 1 still has a hole.
    SmazVrtak(0);
    EXPECT_EQ(Zpravy(), (std::vector<QString>{QStringLiteral("Dotaz: Není vybrán žádný vrták !"),
                                              QStringLiteral("Dotaz: Vrták je použit, nelze smazat")}));
    EXPECT_EQ(PocetVrtaku, 3);
    EXPECT_EQ(RadkyPrumeru().size(), 3u);

    // T 2 has none: it goes with its diameter row; the data is not marked as modified.
    SmazVrtak(1);
    EXPECT_EQ(Texty(), (std::vector<QString>{QStringLiteral("T 1"), QStringLiteral("T 3")}));
    EXPECT_EQ(PocetVrtaku, 2);
    EXPECT_EQ(RadkyPrumeru(),
              (std::vector<std::pair<QString, QString>>{{QStringLiteral("T 1"), QStringLiteral("1.00000")},
                                                        {QStringLiteral("T 3"), QStringLiteral("3.00000")}}));
    EXPECT_EQ(DataZmenena, 0);
    EXPECT_EQ(f->StatusBar->PanelText(2), QString());
    EXPECT_EQ(PocetVykresleni, kresleni);
    EXPECT_EQ(Zpravy().size(), 2u);
}

TEST_F(VrtakyUpravyTest, DeleteOneDrillTailThatIsNoNumberAndTwins) {
    // Entries T 5, T 2, T 5; the holes of T 5 have all gone over to T 2.
    OtevriText("T5\nX100Y100\nT2\nX200Y200\nT5\nX300Y300\n");
    OtvorVrtak[1] = OtvorVrtak[3] = 2;
    RadkyProVrtaky();
    prumery->SetCell(1, 1, QStringLiteral("0.50000"));
    SmazVrtak(0);
    EXPECT_EQ(Texty(), (std::vector<QString>{QStringLiteral("T 2"), QStringLiteral("T 5")}));
    // The twin keeps the drill's diameter row.
    EXPECT_EQ(RadkyPrumeru(),
              (std::vector<std::pair<QString, QString>>{{QStringLiteral("T 5"), QStringLiteral("0.50000")},
                                                        {QStringLiteral("T 2"), QString()}}));

    // A text whose tail is no number means drill 0: refused while a hole has drill 0.
    f->SeznamVrtaku->Add(QStringLiteral("T x"), clOlive);
    ++PocetVrtaku;
    OtvorVrtak[2] = 0;
    SmazVrtak(2);
    EXPECT_EQ(Zpravy(), std::vector<QString>{QStringLiteral("Dotaz: Vrták je použit, nelze smazat")});
    OtvorVrtak[2] = 2;
    SmazVrtak(2);
    EXPECT_EQ(Texty(), (std::vector<QString>{QStringLiteral("T 2"), QStringLiteral("T 5")}));
    EXPECT_EQ(PocetVrtaku, 2);
}
