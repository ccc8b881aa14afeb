// The drill-colour dialog and its command: the working copy, the panels, the colours the holes,
// their selection and the checklist take on OK, and what Cancel leaves.
#include "Dirkomat_ZmenaBarvy.h"
#include "Kresleni.h"
#include "Pohled.h"

#include <QImage>

namespace {
// Drills 1, 2, 3 with one hole each: black, maroon, green.
const char* kTriVrtaky = "T1\nX1000Y1000\nT2\nX3000Y1000\nT3\nX5000Y1000\n";
// Drill 1 comes back after drill 2: entries T 1 (black), T 2 (maroon), T 1 (green).
const char* kDvojce = "T1\nX1000Y1000\nT2\nX3000Y1000\nT1\nX5000Y1000\n";

// The number of pixels of exactly colour c in a list as it draws itself, within rows y0..y1.
int PixelyBarvy(QListWidget* list, TColor c, int y0, int y1) {
    // A list in a hidden window lays its items out only when asked.
    list->doItemsLayout();
    const QImage img = list->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    int n = 0;
    for (int y = std::max(y0, 0); y <= std::min(y1, img.height() - 1); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (img.pixel(x, y) == ToPixel(c)) ++n;
    return n;
}
} // namespace

class ZmenaBarvyTest : public PohledTest {
protected:
    TZmenaBarvyForm* d = ZmenaBarvyForm;

    // Runs the command; while the dialog is up, `uvnitr` acts as the user, then the dialog ends
    // with `vysledek`.
    void Zmen(int vysledek, std::function<void()> uvnitr = {}) {
        DialogSeam::Push({vysledek, {}, std::move(uvnitr)});
        Application->Dispatch([this] { f->Zmnabarvyvrtku1Click(); });
    }
    std::vector<TBevelCut> Bevely() const {
        std::vector<TBevelCut> out;
        for (TPanel* p : d->Panely())
            out.push_back(p->BevelOuter());
        return out;
    }
    std::vector<TColor> ObjektyHlavni() const {
        std::vector<TColor> out;
        for (int k = 0; k < f->SeznamVrtaku->Count(); ++k)
            out.push_back(f->SeznamVrtaku->Object(k));
        return out;
    }
};

TEST_F(ZmenaBarvyTest, LayoutAsDesigned) {
    EXPECT_EQ(d->Caption(), QStringLiteral("Změna barev vrtáků pro zobrazení"));
    EXPECT_EQ(d->Client()->size(), QSize(218, 141));
    EXPECT_EQ(d->minimumSize(), d->maximumSize());
    EXPECT_EQ(d->SeznamVrtaku->ItemHeight(), 16);
    EXPECT_TRUE(d->SeznamVrtaku->font().bold());
    EXPECT_LT(d->SeznamVrtaku->geometry().right(), d->PanelBlack->geometry().left());

    const struct {
        TPanel* panel;
        TColor barva;
        const char16_t* nazev;
        bool horni;
    } panely[] = {
        {d->PanelBlack, clBlack, u"Černá", true},      {d->PanelMaroon, clMaroon, u"Kaštanová", true},
        {d->PanelGreen, clGreen, u"Zelená", true},     {d->PanelOlive, clOlive, u"Olivová", true},
        {d->PanelNavy, clNavy, u"Tmavě modrá", false}, {d->PanelPurple, clPurple, u"Purpurová", false},
        {d->PanelTeal, clTeal, u"Modrozelená", false}};
    for (const auto& p : panely) {
        SCOPED_TRACE(QString::fromUtf16(p.nazev).toStdString());
        EXPECT_EQ(p.panel->size(), QSize(25, 25));
        EXPECT_EQ(p.panel->BevelWidth(), 3);
        EXPECT_EQ(p.panel->Color(), p.barva);
        EXPECT_EQ(p.panel->accessibleName(), QString::fromUtf16(p.nazev));
        EXPECT_EQ(p.panel->toolTip(), QString::fromUtf16(p.nazev));
        EXPECT_EQ(p.panel->y(), p.horni ? d->PanelBlack->y() : d->PanelNavy->y());
        EXPECT_TRUE(d->Client()->rect().contains(p.panel->geometry()));
    }
    EXPECT_GT(d->PanelNavy->y(), d->PanelBlack->y() + 25);
    EXPECT_EQ(d->BitBtn2->text(), QStringLiteral("OK"));
    EXPECT_EQ(d->BitBtn3->text(), QStringLiteral("Cancel"));
    EXPECT_TRUE(d->Client()->rect().contains(d->BitBtn3->geometry()));
}

TEST_F(ZmenaBarvyTest, NoDrillsNoDialog) {
    f->Zmnabarvyvrtku1->Click();
    EXPECT_EQ(Zpravy(), std::vector<QString>{QStringLiteral("Informace: Nejsou načtena žádná data !")});
    for (const DialogSeam::Shown& s : DialogSeam::Log())
        EXPECT_NE(s.kind, QStringLiteral("modal"));
}

TEST_F(ZmenaBarvyTest, WorkingCopyPanelsAndCancel) {
    OtevriText(kTriVrtaky);
    f->SeznamVrtaku->SetChecked(1, false);
    const QImage pred = f->PaintBox->Image().copy();
    Zmen(mrCancel, [&] {
        // Centred on the main window.
        EXPECT_LE((d->frameGeometry().center() - f->frameGeometry().center()).manhattanLength(), 1);
        // A copy of the main list, nothing selected, every panel raised; each entry in its colour.
        ASSERT_EQ(d->SeznamVrtaku->Count(), 3);
        EXPECT_EQ(d->SeznamVrtaku->Text(2), QStringLiteral("T 3"));
        EXPECT_EQ(d->SeznamVrtaku->Object(1), clMaroon);
        EXPECT_EQ(d->SeznamVrtaku->ItemIndex(), -1);
        EXPECT_EQ(Bevely(), std::vector<TBevelCut>(7, bvRaised));
        EXPECT_GT(PixelyBarvy(d->SeznamVrtaku, clMaroon, 16, 31), 0);
        EXPECT_EQ(PixelyBarvy(d->SeznamVrtaku, clMaroon, 0, 15), 0);
        EXPECT_GT(PixelyBarvy(d->SeznamVrtaku, clGreen, 32, 47), 0);

        // No entry selected: a panel changes nothing.
        d->PanelNavy->Click();
        EXPECT_EQ(Bevely(), std::vector<TBevelCut>(7, bvRaised));

        // Choosing T 2 lowers its colour's panel.
        d->SeznamVrtaku->ClickItem(1);
        EXPECT_EQ(Bevely(), (std::vector<TBevelCut>{bvRaised, bvLowered, bvRaised, bvRaised, bvRaised,
                                                    bvRaised, bvRaised}));
        // The lowered panel changes nothing.
        d->PanelMaroon->Click();
        EXPECT_EQ(d->SeznamVrtaku->Object(1), clMaroon);
        EXPECT_EQ(d->PanelMaroon->BevelOuter(), bvLowered);

        d->PanelNavy->Click();
        EXPECT_EQ(d->SeznamVrtaku->Object(1), clNavy);
        EXPECT_EQ(Bevely(), (std::vector<TBevelCut>{bvRaised, bvRaised, bvRaised, bvRaised, bvLowered,
                                                    bvRaised, bvRaised}));
        // The list shows the entry in its new colour.
        EXPECT_GT(PixelyBarvy(d->SeznamVrtaku, clNavy, 16, 31), 0);
        // Back to T 1: black is its colour.
        d->SeznamVrtaku->ClickItem(0);
        EXPECT_EQ(d->PanelBlack->BevelOuter(), bvLowered);
        EXPECT_EQ(d->PanelNavy->BevelOuter(), bvRaised);
    });
    // Cancel: nothing changes.
    EXPECT_EQ(ObjektyHlavni(), (std::vector<TColor>{clBlack, clMaroon, clGreen}));
    EXPECT_EQ(OtvorBarva[2], clMaroon);
    EXPECT_EQ(f->PaintBox->Image(), pred);
    EXPECT_FALSE(f->SeznamVrtaku->Checked(1));

    // The next showing starts from the main list again.
    Zmen(mrCancel, [&] {
        EXPECT_EQ(d->SeznamVrtaku->Object(1), clMaroon);
        EXPECT_EQ(d->SeznamVrtaku->ItemIndex(), -1);
        EXPECT_EQ(Bevely(), std::vector<TBevelCut>(7, bvRaised));
    });
}

TEST_F(ZmenaBarvyTest, OkWithoutChangeKeepsThePicture) {
    OtevriText(kTriVrtaky);
    OtvorVybran[2] = 1;
    f->PaintBoxPaint();
    const QImage pred = f->PaintBox->Image().copy();
    Zmen(mrOk);
    EXPECT_EQ(ObjektyHlavni(), (std::vector<TColor>{clBlack, clMaroon, clGreen}));
    EXPECT_EQ(f->PaintBox->Image(), pred);
    EXPECT_EQ(OtvorBarvaVyberu[2], clRed);
    EXPECT_TRUE(Zpravy().empty());
    EXPECT_EQ(DataZmenena, 0);
}

TEST_F(ZmenaBarvyTest, NavyDrillDrawnNavySelectedBlueAndListedNavy) {
    OtevriText(kTriVrtaky);
    const unsigned long long kresleni = PocetVykresleni;
    Zmen(mrOk, [&] {
        d->SeznamVrtaku->ClickItem(2);
        d->PanelNavy->Click();
    });
    EXPECT_GT(PocetVykresleni, kresleni);
    EXPECT_EQ(ObjektyHlavni(), (std::vector<TColor>{clBlack, clMaroon, clNavy}));
    EXPECT_EQ(OtvorBarva[3], clNavy);
    EXPECT_EQ(OtvorBarvaVyberu[3], clBlue);
    EXPECT_EQ(Px(Stred(3)), clNavy);
    EXPECT_EQ(Px(Stred(3) + QPoint(2, 0)), clNavy);
    EXPECT_EQ(Px(Stred(2)), clMaroon);

    OtvorVybran[3] = 1;
    f->PaintBoxPaint();
    EXPECT_EQ(Px(Stred(3)), clBlue);
    EXPECT_EQ(Px(Stred(3) + QPoint(0, -2)), clBlue);

    // The checklist shows T 3 (its third row) in navy and no other row in navy.
    const int h = f->SeznamVrtaku->visualItemRect(f->SeznamVrtaku->item(2)).height();
    EXPECT_GT(PixelyBarvy(f->SeznamVrtaku, clNavy, 2 * h, 3 * h - 1), 0);
    EXPECT_EQ(PixelyBarvy(f->SeznamVrtaku, clNavy, 0, 2 * h - 1), 0);
}

TEST_F(ZmenaBarvyTest, TwinEntriesKeepTheirColoursTheLaterWinsOnTheHoles) {
    OtevriText(kDvojce);
    ASSERT_EQ(ObjektyHlavni(), (std::vector<TColor>{clBlack, clMaroon, clGreen}));
    // Even without a change, the holes of the first run take the later entry's colour.
    Zmen(mrOk);
    EXPECT_EQ(OtvorBarva[1], clGreen);
    EXPECT_EQ(OtvorBarvaVyberu[1], clLime);
    EXPECT_EQ(Px(Stred(1)), clGreen);

    Zmen(mrOk, [&] {
        d->SeznamVrtaku->ClickItem(0);
        d->PanelPurple->Click();
        d->SeznamVrtaku->ClickItem(2);
        d->PanelOlive->Click();
    });
    EXPECT_EQ(ObjektyHlavni(), (std::vector<TColor>{clPurple, clMaroon, clOlive}));
    for (int i : {1, 3}) {
        EXPECT_EQ(OtvorBarva[std::size_t(i)], clOlive) << i;
        EXPECT_EQ(OtvorBarvaVyberu[std::size_t(i)], clYellow) << i;
        EXPECT_EQ(Px(Stred(i)), clOlive) << i;
    }
    EXPECT_EQ(OtvorBarva[2], clMaroon);
}
