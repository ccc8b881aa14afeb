// Mouse tools of the drawing area and the selection commands, driven as a user drives them:
// presses, moves and releases on the paint box, menu items and toolbar buttons.
#include "TestUtil.h"

#include "Dirkomat_Prubeh.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTest>

#include <functional>
#include <string>
#include <vector>

namespace {
TDirkomatForm* F() {
    return DirkomatForm;
}

void Stisk(Qt::MouseButton b, QPoint p) {
    QTest::mousePress(F()->PaintBox, b, {}, p);
}
void Pust(Qt::MouseButton b, QPoint p) {
    QTest::mouseRelease(F()->PaintBox, b, {}, p);
}
// A move with the button held, as during a drag.
void Pohyb(QPoint p, Qt::MouseButtons held = Qt::LeftButton) {
    QMouseEvent e(QEvent::MouseMove, QPointF(p), F()->PaintBox->mapToGlobal(QPointF(p)), Qt::NoButton, held,
                  Qt::NoModifier);
    QApplication::sendEvent(F()->PaintBox, &e);
}
void Tahni(QPoint od, QPoint kam) {
    Stisk(Qt::LeftButton, od);
    Pohyb((od + kam) / 2);
    Pohyb(kam);
    Pust(Qt::LeftButton, kam);
}

// The pixel of the drawing area that shows a board point (X, stored Y); the point must lie on a
// whole pixel at the current scale.
QPoint Pixel(std::int32_t x, std::int32_t storedY) {
    const int s = F()->Meritko->Position();
    EXPECT_EQ(x % s, 0);
    EXPECT_EQ(storedY % s, 0);
    return {x / s - F()->ScrollBarX->Position(), storedY / s - F()->ScrollBarY->Position()};
}

std::vector<int> Vybrane() {
    std::vector<int> out;
    for (int i = 1; i <= PocetOtvoru; ++i)
        out.push_back(OtvorVybran[i]);
    return out;
}
void NastavVybrane(const std::vector<int>& flags) {
    for (std::size_t i = 0; i < flags.size(); ++i)
        OtvorVybran[i + 1] = std::uint8_t(flags[i]);
}

TColor Barva(QPoint p) {
    return F()->PaintBox->Canvas().Pixel(p.x(), p.y());
}

// Hides a drill as the user does, by unticking it in the checklist.
void SkryjVrtak(const QString& text) {
    const int i = F()->SeznamVrtaku->IndexOf(text);
    ASSERT_GE(i, 0);
    if (F()->SeznamVrtaku->Checked(i)) F()->SeznamVrtaku->ToggleCheck(i);
}

struct TNastroje {
    int rezim;
    bool zvetsitMenu, zvetsit, nulovyMenu, nulovy;
};
TNastroje Nastroje() {
    return {RezimMysi, F()->ZvetsitMenu->Checked(), F()->Zvetsit->Down(), F()->NulovyBodMenu->Checked(),
            F()->NulovyBod->Down()};
}
void OcekavejNastroje(int rezim) {
    const TNastroje n = Nastroje();
    EXPECT_EQ(n.rezim, rezim);
    EXPECT_EQ(n.zvetsitMenu, rezim == 2);
    EXPECT_EQ(n.zvetsit, rezim == 2);
    EXPECT_EQ(n.nulovyMenu, rezim == 1);
    EXPECT_EQ(n.nulovy, rezim == 1);
}

// Counts the grid's click events while a test runs, passing them on to the window's handler.
struct TPocitadloKliku {
    int pocet = 0;
    std::function<void()> puvodni = F()->Souradnice->OnClick;
    TPocitadloKliku() {
        F()->Souradnice->OnClick = [this] {
            ++pocet;
            if (puvodni) puvodni();
        };
    }
    ~TPocitadloKliku() { F()->Souradnice->OnClick = puvodni; }
};

class VyberTest : public DirkomatTest {};

// Shown holes 1-4 (T1), hidden holes 5-7 (T2); 1, 2, 5, 6 inside the rectangle X 500..3500,
// file Y 500..3500.
const char* const DeskaRezimu = "T1\nX1000Y1000\nX2000Y2000\nX8000Y2000\nX8000Y3000\n"
                                "T2\nX1500Y1500\nX2500Y2500\nX9000Y1000\nM30\n";
} // namespace

TEST_F(VyberTest, ModeTableInBothDragDirections) {
    struct Pripad {
        const char* nazev;
        TMenuItem* TDirkomatForm::*menu;
        TToolButton* TDirkomatForm::*tlacitko;
        std::vector<int> ocekavane;
    };
    const std::vector<int> pocatek = {0, 1, 0, 1, 1, 0, 1};
    const std::vector<Pripad> pripady = {
        {"New", &TDirkomatForm::NovyVyberMenu, &TDirkomatForm::NovyVyber, {1, 1, 0, 0, 0, 0, 0}},
        {"Add", &TDirkomatForm::PridatMenu, &TDirkomatForm::PridatVyber, {1, 1, 0, 1, 1, 0, 1}},
        {"Remove", &TDirkomatForm::OdebratMenu, &TDirkomatForm::OdebratVyber, {0, 0, 0, 1, 1, 0, 1}},
        {"Invert", &TDirkomatForm::InvertovatMenu, &TDirkomatForm::InverzeVyber, {1, 0, 0, 1, 1, 0, 1}},
    };
    OtevriText(DeskaRezimu);
    ASSERT_EQ(PocetOtvoru, 7);
    SkryjVrtak(QStringLiteral("T 2"));
    ASSERT_EQ(OtvorZobrazen[5] + OtvorZobrazen[6] + OtvorZobrazen[7], 0);
    const QPoint horniLevy = Pixel(500, -3500), dolniPravy = Pixel(3500, -500);

    for (const Pripad& p : pripady) {
        SCOPED_TRACE(p.nazev);
        (F()->*p.menu)->trigger();
        for (TMenuItem* m : {F()->NovyVyberMenu, F()->PridatMenu, F()->OdebratMenu, F()->InvertovatMenu})
            EXPECT_EQ(m->Checked(), m == F()->*p.menu) << m->objectName().toStdString();
        for (TToolButton* b : {F()->NovyVyber, F()->PridatVyber, F()->OdebratVyber, F()->InverzeVyber})
            EXPECT_EQ(b->Down(), b == F()->*p.tlacitko) << b->objectName().toStdString();

        for (bool obracene : {false, true}) {
            SCOPED_TRACE(obracene ? "bottom-right to top-left" : "top-left to bottom-right");
            NastavVybrane(pocatek);
            if (obracene)
                Tahni(dolniPravy, horniLevy);
            else
                Tahni(horniLevy, dolniPravy);
            EXPECT_FALSE(F()->Tazeni);
            EXPECT_EQ(Vybrane(), p.ocekavane);
            // The normalised world rectangle of the drag.
            EXPECT_EQ(F()->Ramecek.Left, 500);
            EXPECT_EQ(F()->Ramecek.Right, 3500);
            EXPECT_EQ(F()->Ramecek.Top, -3500);
            EXPECT_EQ(F()->Ramecek.Bottom, -500);
            // The repaint shows each shown hole in its selection colour or its normal colour.
            for (int i = 1; i <= 4; ++i)
                EXPECT_EQ(Barva(Pixel(OtvorX[i], OtvorY[i])),
                          OtvorVybran[i] ? OtvorBarvaVyberu[i] : OtvorBarva[i])
                    << "hole " << i;
        }
    }
    EXPECT_TRUE(Zpravy().empty());
}

TEST_F(VyberTest, PlainClickIsAZeroSizeRectangle) {
    // Hole 1 lies on the clicked board point; 2 and 3 one unit beside it; 4 far away.
    OtevriText("T1\nX1000Y1000\nX1001Y1000\nX1000Y999\nX5000Y3000\nM30\n");
    ASSERT_EQ(PocetOtvoru, 4);
    struct Pripad {
        const char* nazev;
        TToolButton* TDirkomatForm::*tlacitko;
        std::vector<int> pocatek, ocekavane;
    };
    const std::vector<Pripad> pripady = {
        {"New", &TDirkomatForm::NovyVyber, {0, 1, 0, 1}, {1, 0, 0, 0}},
        {"Add", &TDirkomatForm::PridatVyber, {0, 1, 0, 1}, {1, 1, 0, 1}},
        {"Remove", &TDirkomatForm::OdebratVyber, {1, 1, 1, 1}, {0, 1, 1, 1}},
        {"Invert", &TDirkomatForm::InverzeVyber, {1, 0, 1, 0}, {0, 0, 1, 0}},
    };
    for (const Pripad& p : pripady) {
        SCOPED_TRACE(p.nazev);
        (F()->*p.tlacitko)->Click();
        NastavVybrane(p.pocatek);
        const QPoint bod = Pixel(1000, -1000);
        Stisk(Qt::LeftButton, bod);
        Pust(Qt::LeftButton, bod);
        EXPECT_EQ(Vybrane(), p.ocekavane);
    }
}

TEST_F(VyberTest, HolesOnTheEdgesCountAsInside) {
    // Corners of the rectangle X 1000..3000, file Y 1000..3000, then one unit outside each edge.
    OtevriText("T1\nX1000Y1000\nX3000Y3000\nX1000Y3000\nX3000Y1000\n"
               "X999Y2000\nX3001Y2000\nX2000Y999\nX2000Y3001\nM30\n");
    ASSERT_EQ(PocetOtvoru, 8);
    Tahni(Pixel(1000, -3000), Pixel(3000, -1000));
    EXPECT_EQ(Vybrane(), (std::vector<int>{1, 1, 1, 1, 0, 0, 0, 0}));
}

TEST_F(VyberTest, PressWithNoModeDownPressesNewButLeavesTheMenu) {
    OtevriText(DeskaRezimu);
    F()->PridatMenu->trigger();
    F()->PridatVyber->SetDown(false); // nothing down, as no handler would leave it
    Stisk(Qt::LeftButton, QPoint(5, 5));
    EXPECT_TRUE(F()->NovyVyber->Down());
    EXPECT_TRUE(F()->PridatMenu->Checked());
    EXPECT_FALSE(F()->NovyVyberMenu->Checked());
    Pust(Qt::LeftButton, QPoint(5, 5));
}

TEST_F(VyberTest, RubberBandDrawsOnTheWindowOnlyAndErasesItself) {
    OtevriText(DeskaRezimu);
    F()->VyberVseClick();
    const QImage obraz = F()->PaintBox->Image().copy();
    const QImage* vrstva = F()->Canvas().Image();
    ASSERT_NE(vrstva, nullptr);
    const int bx = F()->PaintBox->x(), by = F()->PaintBox->y();

    // The outline pixels that an exclusive-or focus rectangle inverts: every other one.
    auto ocekavejRamecek = [&](int l, int t, int r, int b) {
        int spatne = 0;
        for (int y = 0; y < vrstva->height(); ++y)
            for (int x = 0; x < vrstva->width(); ++x) {
                const bool obrys =
                    x >= l && x <= r && y >= t && y <= b && (x == l || x == r || y == t || y == b);
                const bool ma = obrys && ((x + y) & 1) == 0;
                const bool je = (vrstva->pixel(x, y) & 0xffffff) != 0;
                if (ma != je) ++spatne;
            }
        EXPECT_EQ(spatne, 0);
    };

    F()->PridatMenu->trigger(); // nothing lies under the band: the selection stays as it is
    const QPoint kotva(300, 200);
    Stisk(Qt::LeftButton, kotva);
    EXPECT_TRUE(F()->Tazeni);
    ocekavejRamecek(bx + 300, by + 200, bx + 300, by + 200);
    EXPECT_EQ(F()->PaintBox->Image(), obraz);

    struct Krok {
        QPoint kam;
        TRect ramecek; // in client coordinates, inclusive
    };
    const std::vector<Krok> kroky = {
        {{340, 230}, {bx + 300, by + 200, bx + 340, by + 230}},
        {{250, 180}, {bx + 250, by + 180, bx + 300, by + 200}},
        {{320, 150}, {bx + 300, by + 150, bx + 320, by + 200}},
        // Outside the drawing area the band follows the pointer.
        {{-40, 380}, {bx - 40, by + 200, bx + 300, by + 380}},
    };
    for (const Krok& k : kroky) {
        SCOPED_TRACE(k.kam.x());
        Pohyb(k.kam);
        EXPECT_EQ(F()->Ramecek.Left, k.ramecek.Left);
        EXPECT_EQ(F()->Ramecek.Top, k.ramecek.Top);
        EXPECT_EQ(F()->Ramecek.Right, k.ramecek.Right);
        EXPECT_EQ(F()->Ramecek.Bottom, k.ramecek.Bottom);
        ocekavejRamecek(k.ramecek.Left, k.ramecek.Top, k.ramecek.Right, k.ramecek.Bottom);
        EXPECT_EQ(F()->PaintBox->Image(), obraz);
    }
    Pust(Qt::LeftButton, QPoint(-40, 380));
    EXPECT_FALSE(F()->Tazeni);
    ocekavejRamecek(-1, -1, -1, -1); // all erased
    EXPECT_EQ(F()->PaintBox->Image(), obraz);
    EXPECT_EQ(Vybrane(), (std::vector<int>(7, 1)));
}

TEST_F(VyberTest, RightButtonPicksTheNearestShownHole) {
    // From the board point (50, 100): hole 1 is 5 mm away, 2 and 3 are 3 mm away, hidden 4 lies on it.
    OtevriText("T1\nX550Y-100\nX350Y-100\nX50Y-400\nT2\nX50Y-100\nM30\n");
    ASSERT_EQ(PocetOtvoru, 4);
    SkryjVrtak(QStringLiteral("T 2"));
    F()->Meritko->SetPosition(5);
    F()->ScrollBarX->SetPosition(0);
    F()->ScrollBarY->SetPosition(0);
    ASSERT_EQ(F()->ScrollBarX->Position(), 0);
    ASSERT_EQ(F()->ScrollBarY->Position(), 0);
    ASSERT_EQ(F()->Souradnice->Row(), 1);

    TPocitadloKliku kliky;
    Stisk(Qt::RightButton, QPoint(10, 20));
    EXPECT_FALSE(F()->Tazeni); // the right button never drags
    Pust(Qt::RightButton, QPoint(10, 20));
    EXPECT_EQ(F()->Souradnice->Row(), 2); // the lower index of the tie
    EXPECT_EQ(kliky.pocet, 1);

    // Already the current row: no grid click.
    Stisk(Qt::RightButton, QPoint(10, 20));
    EXPECT_EQ(F()->Souradnice->Row(), 2);
    EXPECT_EQ(kliky.pocet, 1);

    // However far away, the nearest shown hole is picked.
    Stisk(Qt::RightButton, QPoint(400, 300));
    EXPECT_EQ(F()->Souradnice->Row(), 1);
    EXPECT_EQ(kliky.pocet, 2);

    // With nothing shown the grid stays as it is.
    SkryjVrtak(QStringLiteral("T 1"));
    Stisk(Qt::RightButton, QPoint(10, 20));
    EXPECT_EQ(F()->Souradnice->Row(), 1);
    EXPECT_EQ(kliky.pocet, 2);
}

TEST_F(VyberTest, ZoomRectangle) {
    // Extents X -3000..43000 and stored Y -33000..3000; the other holes are landmarks for the picture.
    OtevriText("T1\nX0Y0\nX40000Y30000\nX5500Y19500\nX5500Y3500\nM30\n");
    ASSERT_EQ(PocetOtvoru, 4);
    struct Pripad {
        const char* nazev;
        int meritko, px, py;
        QPoint od, kam;
        int noveMeritko, novePx, novePy;
        int orientacniOtvor; // a hole that must be drawn at (50, 50) afterwards, or 0
    };
    const std::vector<Pripad> pripady = {
        // 4850 x 1000 units: sx = 10, sy = 3.
        {"4850 x 1000", 50, 0, -500, {100, 100}, {197, 120}, 10, 500, -2000, 3},
        // The vertical position does not move (-4000 div 10 = -400): the view is repainted anyway.
        {"vertical unchanged", 50, 0, -400, {100, 320}, {197, 340}, 10, 500, -400, 4},
        // Dragged up and to the left: the same rectangle.
        {"reverse", 50, 0, -500, {197, 120}, {100, 100}, 10, 500, -2000, 3},
        // No drag: scale 0 clamped to 1, the clicked point at the top-left corner.
        {"click", 50, 0, -500, {100, 100}, {100, 100}, 1, 5000, -20000, 0},
        // At the finest scale the release only leaves the tool.
        {"scale 1", 1, 200, -300, {100, 100}, {197, 120}, 1, 200, -300, 0},
    };
    for (const Pripad& p : pripady) {
        SCOPED_TRACE(p.nazev);
        F()->Meritko->SetPosition(p.meritko);
        F()->ScrollBarX->SetPosition(p.px);
        F()->ScrollBarY->SetPosition(p.py);
        ASSERT_EQ(F()->ScrollBarX->Position(), p.px);
        ASSERT_EQ(F()->ScrollBarY->Position(), p.py);
        F()->Zvetsit->Click();
        OcekavejNastroje(2);
        Tahni(p.od, p.kam);
        OcekavejNastroje(0);
        EXPECT_FALSE(F()->Tazeni);
        EXPECT_EQ(F()->Meritko->Position(), p.noveMeritko);
        EXPECT_EQ(F()->ScrollBarX->Position(), p.novePx);
        EXPECT_EQ(F()->ScrollBarY->Position(), p.novePy);
        EXPECT_EQ(F()->LupaLabel->Caption(), QStringLiteral("1:") + QString::number(p.noveMeritko));
        // The handlers are attached again.
        EXPECT_TRUE(F()->Meritko->OnChange);
        EXPECT_TRUE(F()->ScrollBarX->OnChange);
        if (p.orientacniOtvor) {
            EXPECT_EQ(Barva(QPoint(50, 50)), OtvorBarva[p.orientacniOtvor]);
        }
        // Nothing is selected by a zoom drag.
        EXPECT_EQ(Vybrane(), (std::vector<int>(4, 0)));
    }
}

TEST_F(VyberTest, ZeroPointClickMovesTheOrigin) {
    OtevriText("T1\nX1000Y2000\nX3000Y-500\nT2\nX-4000Y7000\nM30\n");
    ASSERT_EQ(PocetOtvoru, 3);
    F()->NulovyBod->Click();
    OcekavejNastroje(1);
    const QPoint bod = Pixel(1000, -2000);
    ASSERT_TRUE(F()->PaintBox->rect().contains(bod));
    Stisk(Qt::LeftButton, bod);
    Pust(Qt::LeftButton, bod);

    const std::vector<std::pair<int, int>> otvory = {{0, 0}, {2000, 2500}, {-5000, -5000}};
    const std::vector<const char*> vrtaky = {"1", "1", "2"};
    for (int i = 1; i <= 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(OtvorX[i], otvory[i - 1].first);
        EXPECT_EQ(OtvorY[i], otvory[i - 1].second);
        EXPECT_EQ(F()->Souradnice->Cell(0, i), QString::number(otvory[i - 1].first));
        EXPECT_EQ(F()->Souradnice->Cell(1, i), QString::number(otvory[i - 1].second));
        EXPECT_EQ(F()->Souradnice->Cell(2, i), QString::fromLatin1(vrtaky[i - 1]));
    }
    EXPECT_EQ(MinX, -8000);
    EXPECT_EQ(MaxX, 5000);
    EXPECT_EQ(MinY, -8000);
    EXPECT_EQ(MaxY, 5500);
    // The scroll ranges follow the new extents at the unchanged scale.
    EXPECT_EQ(F()->Meritko->Position(), 100);
    EXPECT_EQ(F()->ScrollBarX->Min(), -80);
    EXPECT_EQ(F()->ScrollBarY->Min(), -80);
    EXPECT_FALSE(F()->Tazeni);
    OcekavejNastroje(0);
    EXPECT_FALSE(Prubeh->isVisible());
    EXPECT_EQ(Prubeh->InfoText->Caption(), QStringLiteral("Provadím změnu nulové souřadnice"));
    EXPECT_EQ(Prubeh->PrubehBar->MaxValue(), 9);
    EXPECT_EQ(Prubeh->PrubehBar->Progress(), 6);
    EXPECT_EQ(DataZmenena, 1);
    EXPECT_EQ(F()->StatusBar->PanelText(2), QStringLiteral("Data byla změněna"));
    EXPECT_TRUE(Zpravy().empty());
}

TEST_F(VyberTest, ZeroPointClickWithNoHolesKeepsTheTool) {
    F()->NulovyBodMenu->trigger();
    OcekavejNastroje(1);
    Stisk(Qt::LeftButton, QPoint(100, 100));
    Pust(Qt::LeftButton, QPoint(100, 100));
    OcekavejNastroje(1);
    EXPECT_FALSE(F()->Tazeni);
    EXPECT_EQ(DataZmenena, 0);
    EXPECT_FALSE(Prubeh->isVisible());
    EXPECT_EQ(MinX, 0);
    EXPECT_EQ(MaxX, 0);
}

TEST_F(VyberTest, ToolTransitions) {
    enum Udalost { Zvetsit, NulovyTlacitko, NulovyMenu, ZoomTah };
    struct Pripad {
        int od;
        Udalost udalost;
        int kam;
    };
    const std::vector<Pripad> pripady = {
        {0, Zvetsit, 2},    {2, Zvetsit, 0},        {1, Zvetsit, 2},    {2, ZoomTah, 0},
        {0, NulovyMenu, 1}, {1, NulovyTlacitko, 0}, {2, NulovyMenu, 1}, {2, NulovyTlacitko, 1},
    };
    for (const Pripad& p : pripady) {
        SCOPED_TRACE(testing::Message() << p.od << " event " << p.udalost);
        ObnovStartovniStav();
        if (p.od == 1) F()->NulovyBod->Click();
        if (p.od == 2) F()->ZvetsitMenu->trigger();
        OcekavejNastroje(p.od);
        switch (p.udalost) {
        case Zvetsit:
            F()->Zvetsit->Click();
            break;
        case NulovyTlacitko:
            F()->NulovyBod->Click();
            break;
        case NulovyMenu:
            F()->NulovyBodMenu->trigger();
            break;
        case ZoomTah:
            Tahni(QPoint(10, 10), QPoint(60, 60));
            break;
        }
        OcekavejNastroje(p.kam);
    }
}

TEST_F(VyberTest, WholeTableCommandsReachHiddenHoles) {
    OtevriText("T1\nX1000Y1000\nX2000Y1000\nT2\nX3000Y1000\nX4000Y1000\nM30\n");
    SkryjVrtak(QStringLiteral("T 2"));
    struct Pripad {
        const char* nazev;
        TToolButton* TDirkomatForm::*tlacitko;
        std::vector<int> ocekavane;
    };
    const std::vector<Pripad> pripady = {
        {"all", &TDirkomatForm::VyberVse, {1, 1, 1, 1}},
        {"none", &TDirkomatForm::ZrusitVyber, {0, 0, 0, 0}},
        {"invert", &TDirkomatForm::InverzeVyberuVse, {0, 1, 0, 1}},
    };
    for (const Pripad& p : pripady) {
        SCOPED_TRACE(p.nazev);
        NastavVybrane({1, 0, 1, 0});
        (F()->*p.tlacitko)->Click();
        EXPECT_EQ(Vybrane(), p.ocekavane);
        for (int i = 1; i <= 2; ++i)
            EXPECT_EQ(Barva(Pixel(OtvorX[i], OtvorY[i])),
                      OtvorVybran[i] ? OtvorBarvaVyberu[i] : OtvorBarva[i]);
    }
    EXPECT_EQ(F()->InvertovatVseMenu->shortcut(), QKeySequence(QStringLiteral("Ctrl+I")));

    // With no holes loaded they only repaint: entries past the count stay untouched.
    F()->Zavtsoubor1Click();
    NastavVybrane({1, 0});
    F()->VyberVseClick();
    F()->ZrusitVyberClick();
    F()->InverzeVyberuVseClick();
    EXPECT_EQ(OtvorVybran[1], 1);
    EXPECT_EQ(OtvorVybran[2], 0);
}

TEST_F(VyberTest, BoardAtTheEndsOfTheCoordinateRange) {
    // Holes at both ends of the 32-bit range: every tool works without overflowing.
    OtevriText("T1\nX2147483647Y-2147483647\nX-2147483648Y2147483647\nX0Y0\nM30\n");
    ASSERT_EQ(PocetOtvoru, 3);
    const std::vector<std::int32_t> x0 = {OtvorX[1], OtvorX[2], OtvorX[3]};
    const std::vector<std::int32_t> y0 = {OtvorY[1], OtvorY[2], OtvorY[3]};

    F()->ScrollBarX->SetPosition(F()->ScrollBarX->Max());
    F()->ScrollBarY->SetPosition(F()->ScrollBarY->Min());
    Tahni(QPoint(0, 0), QPoint(F()->PaintBox->Width() - 1, F()->PaintBox->Height() - 1));
    Stisk(Qt::RightButton, QPoint(100, 100));
    F()->Zvetsit->Click();
    Tahni(QPoint(10, 10), QPoint(480, 300));
    OcekavejNastroje(0);

    // The zero point far from the holes: coordinates that leave the range stop at its ends.
    F()->NulovyBod->Click();
    const std::int64_t s = F()->Meritko->Position();
    const std::int64_t wx = std::int32_t(std::uint32_t((20 + std::int64_t(F()->ScrollBarX->Position())) * s));
    const std::int64_t wy = std::int32_t(std::uint32_t((30 + std::int64_t(F()->ScrollBarY->Position())) * s));
    Stisk(Qt::LeftButton, QPoint(20, 30));
    Pust(Qt::LeftButton, QPoint(20, 30));
    OcekavejNastroje(0);
    for (int i = 1; i <= 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(OtvorX[i], Saturate32(x0[std::size_t(i - 1)] - wx));
        EXPECT_EQ(OtvorY[i], Saturate32(y0[std::size_t(i - 1)] - wy));
    }
    EXPECT_LE(MinX, std::min({OtvorX[1], OtvorX[2], OtvorX[3]}));
    EXPECT_GE(MaxY, std::max({OtvorY[1], OtvorY[2], OtvorY[3]}));
    EXPECT_TRUE(Zpravy().empty());
}
