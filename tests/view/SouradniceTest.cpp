// The coordinate grid's drawing, the blinking of the current hole and the pointer read-out.
#include "Pohled.h"
#include "ZapisDat.h"

#include <QPainter>
#include <QTest>

namespace {
// Draws one cell of the coordinate grid the way the grid does: background first, then the handler.
QImage KresliBunku(int col, int row, const QRect& rect) {
    QImage img(rect.right() + 10, rect.bottom() + 10, QImage::Format_RGB32);
    img.fill(Qt::yellow);
    QPainter p(&img);
    p.setFont(DirkomatForm->Souradnice->font());
    TCanvas cv;
    cv.SetPainter(&p);
    cv.Brush.Color = clWhite;
    cv.Font.Color = clBlack;
    DirkomatForm->SouradniceDrawCell(col, row, rect, 0, cv);
    return img;
}

// The cell as it must look: filled, the text ending one pixel before the cell's right edge.
QImage OcekavanaBunka(const QString& text, const QRect& rect) {
    QImage img(rect.right() + 10, rect.bottom() + 10, QImage::Format_RGB32);
    img.fill(Qt::yellow);
    QPainter p(&img);
    const QFont font = DirkomatForm->Souradnice->font();
    const QFontMetrics fm(font);
    p.setFont(font);
    p.fillRect(rect, Qt::white);
    p.setClipRect(rect);
    p.setPen(Qt::black);
    const int x = rect.left() + rect.width() - fm.horizontalAdvance(text) - 1;
    p.drawText(x, rect.top() + 2 + fm.ascent(), text);
    return img;
}
} // namespace

TEST_F(PohledTest, GridShowsYWithTheFileSignRightAligned) {
    OtevriText("T1\nX-700Y1250\nX5Y-2147483647\n");
    ASSERT_EQ(f->Souradnice->Cell(1, 1), QStringLiteral("-1250"));
    const QRect rect(10, 4, 35, 15);
    struct Pripad {
        int col, row;
        QString shown;
    };
    const Pripad pripady[] = {
        {0, 1, QStringLiteral("-700")},
        {1, 1, QStringLiteral("1250")},
        {0, 2, QStringLiteral("5")},
    };
    for (const Pripad& p : pripady) {
        SCOPED_TRACE(p.shown.toStdString());
        const QImage img = KresliBunku(p.col, p.row, rect);
        EXPECT_EQ(img, OcekavanaBunka(p.shown, rect));
        EXPECT_NE(img, OcekavanaBunka(f->Souradnice->Cell(p.col, p.row) + QStringLiteral("0"), rect));
    }
    // The stored value stays in the cell.
    EXPECT_EQ(f->Souradnice->Cell(1, 1), QStringLiteral("-1250"));
    // The file's -2147483647 is shown as the file has it.
    EXPECT_EQ(KresliBunku(1, 2, QRect(0, 0, 90, 15)),
              OcekavanaBunka(QStringLiteral("-2147483647"), QRect(0, 0, 90, 15)));
    // The tool column and the header keep the grid's own drawing.
    QImage puvodni(rect.right() + 10, rect.bottom() + 10, QImage::Format_RGB32);
    puvodni.fill(Qt::yellow);
    EXPECT_EQ(KresliBunku(2, 1, rect), puvodni);
    EXPECT_EQ(KresliBunku(0, 0, rect), puvodni);
    // An empty cell is only filled.
    f->Zavtsoubor1Click();
    QImage prazdna = puvodni;
    QPainter(&prazdna).fillRect(rect, Qt::white);
    EXPECT_EQ(KresliBunku(1, 1, rect), prazdna);
}

// The grid shows each hole's Y as the file has it, at the extremes too, and as a save writes it,
// also after a zero-point move took a Y to the edge of the range.
TEST_F(PohledTest, GridShowsTheFileYAtTheExtremes) {
    const std::pair<const char*, const char*> pripady[] = {
        {"2147483647", "2147483647"},
        {"-2147483647", "-2147483647"},
        {"0", "0"},
        {"-1", "-1"},
    };
    for (const auto& [soubor, zobrazeno] : pripady) {
        SCOPED_TRACE(soubor);
        OtevriText(std::string("T1\nX5Y") + soubor + "\n");
        EXPECT_EQ(f->SouradniceZobrazenyText(1, 1), QString::fromLatin1(zobrazeno));
        const std::string ulozeno = TextMer(OtvorX.data(), OtvorY.data(), OtvorVrtak.data(), PocetOtvoru);
        EXPECT_NE(ulozeno.find(std::string("Y") + zobrazeno + "\r\n"), std::string::npos) << ulozeno;
    }
    // A zero-point move to the hole at file Y -2147483647 takes the other hole's stored Y down to
    // the end of the range that a file can hold; grid and save agree on the file's Y of it, and the
    // saved data opens again.
    OtevriText("T1\nX0Y2147483647\nX0Y-2147483647\n");
    f->PosunNulovyBodDoOtvoru(2);
    ASSERT_EQ(OtvorY[1], -INT32_MAX);
    const std::string ulozeno = TextMer(OtvorX.data(), OtvorY.data(), OtvorVrtak.data(), PocetOtvoru);
    EXPECT_NE(ulozeno.find("X0Y2147483647\r\n"), std::string::npos) << ulozeno;
    EXPECT_EQ(f->SouradniceZobrazenyText(1, 1), QStringLiteral("2147483647"));
    OtevriText(ulozeno);
    EXPECT_EQ(PocetOtvoru, 2);
    EXPECT_EQ(OtvorY[1], -INT32_MAX);
}

class BlikaniTest : public PohledTest {
protected:
    // The cross of arm 2 around c is all in colour barva.
    bool Kriz(QPoint c, TColor barva) const {
        for (int d = -2; d <= 2; ++d)
            if (Px(c.x() + d, c.y()) != barva || Px(c.x(), c.y() + d) != barva) return false;
        return true;
    }
};

TEST_F(BlikaniTest, CurrentHoleBlinksAndARowChangeRestoresIt) {
    // Hole 1 sits on the crossing of the axes.
    OtevriText("T1\nX0Y0\nT2\nX2000Y2000\n");
    const QPoint a = Stred(1), b = Stred(2);
    ASSERT_EQ(f->Souradnice->Row(), 1);
    ASSERT_EQ(FazeBlikani, 1);
    ASSERT_EQ(Px(a.x() + 4, a.y()), clWhite);

    f->BlikaniBoduTimer(); // erase
    EXPECT_EQ(BlikajiciOtvor, 1);
    EXPECT_EQ(FazeBlikani, 0);
    EXPECT_TRUE(Kriz(a, clBtnFace));
    // The erased shape takes the axis beneath with it; the rest of the axis stays.
    EXPECT_EQ(Px(a.x() + 4, a.y()), clWhite);
    EXPECT_TRUE(Kriz(b, clMaroon));

    f->BlikaniBoduTimer(); // draw
    EXPECT_EQ(FazeBlikani, 1);
    EXPECT_TRUE(Kriz(a, clBlack));
    f->BlikaniBoduTimer(); // erase again
    EXPECT_TRUE(Kriz(a, clBtnFace));

    // Another row: the old hole comes back at once; the phase carries on with the new one.
    f->Souradnice->SetRow(2);
    EXPECT_TRUE(Kriz(a, clBlack));
    EXPECT_EQ(FazeBlikani, 0);
    f->BlikaniBoduTimer(); // phase 0: drawn
    EXPECT_EQ(BlikajiciOtvor, 2);
    EXPECT_TRUE(Kriz(b, clMaroon));
    f->BlikaniBoduTimer(); // erased
    EXPECT_TRUE(Kriz(b, clBtnFace));
    EXPECT_EQ(FazeBlikani, 0);
    // Selected: blinks in the selection colour.
    OtvorVybran[2] = 1;
    f->BlikaniBoduTimer();
    EXPECT_TRUE(Kriz(b, clRed));
}

TEST_F(BlikaniTest, NoBlinkOutOfViewOrForAHiddenDrill) {
    OtevriText("T1\nX0Y0\nT2\nX2000Y2000\n");
    f->Souradnice->SetRow(2);
    f->BlikaniBoduTimer();
    ASSERT_EQ(FazeBlikani, 0);
    ASSERT_TRUE(Kriz(Stred(2), clBtnFace));

    // Scrolled out of the view: no drawing and the phase waits.
    f->Meritko->SetPosition(1);
    f->ScrollBarX->SetPosition(f->ScrollBarX->Max());
    ASSERT_GT(PosX(), 2000);
    const QImage pred = f->PaintBox->Image().copy();
    f->BlikaniBoduTimer();
    f->BlikaniBoduTimer();
    EXPECT_EQ(FazeBlikani, 0);
    EXPECT_EQ(BlikajiciOtvor, 2);
    EXPECT_EQ(f->PaintBox->Image(), pred);

    // Back in view it continues with its phase: drawn (after the repaint drew it anyway), erased.
    f->ScrollBarY->SetPosition(-2100);
    EXPECT_EQ(FazeBlikani, 0);
    f->ScrollBarX->SetPosition(1900);
    ASSERT_EQ(Stred(2), QPoint(100, 100));
    f->BlikaniBoduTimer();
    EXPECT_EQ(FazeBlikani, 1);
    EXPECT_TRUE(Kriz(Stred(2), clMaroon));
    f->BlikaniBoduTimer();
    EXPECT_TRUE(Kriz(Stred(2), clBtnFace));

    // Its drill hidden: no blinking either.
    f->SeznamVrtaku->ToggleCheck(1);
    const QImage skryty = f->PaintBox->Image().copy();
    f->BlikaniBoduTimer();
    EXPECT_EQ(FazeBlikani, 0);
    EXPECT_EQ(f->PaintBox->Image(), skryty);
    // A row change from a hidden hole draws nothing back.
    f->Souradnice->SetRow(1);
    EXPECT_EQ(f->PaintBox->Image(), skryty);
}

TEST_F(BlikaniTest, BlinksInTheCurrentDisplayMode) {
    // Hole 1 below the X axis (file Y negative), in view at scale 10.
    OtevriText("T1\nX2000Y-2000\nT2\nX0Y0\n");
    Prumer(1, QStringLiteral("0.8"));
    f->Meritko->SetPosition(10); // radius 4
    f->Zobrazovatcelotvoryplnktuh1Click();
    const QPoint c = Stred(1);
    const int plocha = 8 * 8;
    ASSERT_EQ(Pocet(clBlack, c.x() - 4, c.y() - 4, c.x() + 3, c.y() + 3), plocha - 4 * 3); // corners cut
    f->BlikaniBoduTimer();
    EXPECT_EQ(Pocet(clBlack, c.x() - 5, c.y() - 5, c.x() + 5, c.y() + 5), 0);
    f->BlikaniBoduTimer();
    EXPECT_EQ(Pocet(clBlack, c.x() - 4, c.y() - 4, c.x() + 3, c.y() + 3), plocha - 4 * 3);
    // The empty circle blinks its outline only.
    f->Zobrazovatcelotvory1Click();
    const int obrys = Pocet(clBlack, c.x() - 4, c.y() - 4, c.x() + 3, c.y() + 3);
    ASSERT_GT(obrys, 0);
    ASSERT_LT(obrys, plocha / 2);
    f->BlikaniBoduTimer();
    EXPECT_EQ(Pocet(clBlack, c.x() - 5, c.y() - 5, c.x() + 5, c.y() + 5), 0);
    f->BlikaniBoduTimer();
    EXPECT_EQ(Pocet(clBlack, c.x() - 4, c.y() - 4, c.x() + 3, c.y() + 3), obrys);
}

TEST_F(BlikaniTest, NothingBlinksWithoutHoles) {
    f->BlikaniBoduTimer();
    EXPECT_EQ(BlikajiciOtvor, 0);
    EXPECT_EQ(FazeBlikani, 1);
    OtevriText("T1\nX0Y0\nX100Y100\n");
    // No tick yet: a row change has nothing to restore.
    const QImage pred = f->PaintBox->Image().copy();
    f->Souradnice->SetRow(2);
    EXPECT_EQ(f->PaintBox->Image(), pred);
}

TEST_F(PohledTest, PointerReadOut) {
    // Nothing loaded: scale 100, positions 0.
    QTest::mouseMove(f->PaintBox, QPoint(5, 7));
    EXPECT_EQ(f->StatusBar->PanelText(1), QStringLiteral("X : 5.00  Y : -7.00 mm"));

    OtevriText("T1\nX0Y0\nX10000Y8000\nX1000Y800\n");
    f->Meritko->SetPosition(10);
    f->ScrollBarX->SetPosition(-20);
    f->ScrollBarY->SetPosition(-340);
    ASSERT_EQ(PosX(), -20);
    ASSERT_EQ(PosY(), -340);
    QTest::mouseMove(f->PaintBox, QPoint(10, 20));
    EXPECT_EQ(f->StatusBar->PanelText(1), QStringLiteral("X : -1.00  Y : 32.00 mm"));
    // Under the drawn hole at the file's (1000, 800) the read-out gives its coordinates.
    ASSERT_EQ(Stred(3), QPoint(120, 260));
    QTest::mouseMove(f->PaintBox, Stred(3));
    EXPECT_EQ(f->StatusBar->PanelText(1), QStringLiteral("X : 10.00  Y : 8.00 mm"));
    // The unit of the read-outs switches the pointer's too, at once, without a move.
    const struct {
        bool palce;
        QString text;
    } jednotky[] = {{true, QStringLiteral("X : 0.3937  Y : 0.3150 in")},
                    {false, QStringLiteral("X : 10.00  Y : 8.00 mm")}};
    for (const auto& j : jednotky) {
        (j.palce ? f->Palce1 : f->Milimetry1)->trigger();
        EXPECT_EQ(f->StatusBar->PanelText(1), j.text);
    }
}

TEST_F(PohledTest, PointerReadOutWrapsLikeThirtyTwoBitArithmetic) {
    // Extents at the top of the range: the horizontal minimum is refused and the maximum is the
    // minimum 21474836 itself.
    MinX = MaxX = MinY = MaxY = INT32_MAX;
    f->MeritkoChange();
    f->ScrollBarX->SetPosition(f->ScrollBarX->Max());
    ASSERT_EQ(PosX(), 21474836);
    ASSERT_EQ(PosY(), 21474836);
    // A drag can report pixels far outside the area: (2000 + 21474836) x 100 = 2147683600 wraps.
    f->PaintBoxMouseMove(0, 2000, 0);
    EXPECT_EQ(f->StatusBar->PanelText(1), QStringLiteral("X : -21472836.96  Y : -21474836.00 mm"));
}
