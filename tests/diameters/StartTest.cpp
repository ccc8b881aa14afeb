// The companion diameters of a file named on the command line, read once all windows exist, and
// the circle display modes drawing to size once a diameter exists.
#include "Dirkomat_DefinicePrumeruVrtaku.h"
#include "Okna.h"
#include "PrumeryTest.h"

#include <QImage>

namespace {
const QString kNotice = QStringLiteral("Informace: Jsou načteny také průměry vrtáků");
const std::string kDeska = "T1\nX1000Y1000\nT2\nX2000Y1000\n";

class StartTest : public DirkomatTest {
protected:
    void SetUp() override {
        DirkomatTest::SetUp();
        m_arguments = Application->Arguments;
    }
    void TearDown() override { Application->Arguments = m_arguments; }

    QStringList m_arguments;
};

// Pixel of the drawing area, as a colour value.
TColor Bod(int x, int y) {
    const QImage& img = DirkomatForm->PaintBox->Image();
    return FromQColor(QColor(img.pixel(x, y)));
}
} // namespace

TEST_F(StartTest, CommandLineFileFirstThenItsDiametersOnceAllWindowsExist) {
    const QString mer = Soubor(QStringLiteral("deska.mer"), kDeska);
    const QString dri = Soubor(QStringLiteral("deska.DRI"), "T01 0.20 mm\nT02 1,5 mm\n");
    Application->Arguments = {mer, QStringLiteral("dalsi.mer")};

    // As the main window is first shown: the holes, and the diameters file only noted.
    DirkomatForm->NactiZPrikazoveRadky();
    EXPECT_EQ(PocetOtvoru, 2);
    EXPECT_EQ(DirkomatForm->OpenDialog.FileName, mer);
    EXPECT_EQ(StartovniSouborPrumeru, dri);
    EXPECT_EQ(DirkomatForm->OpenDialog1.FileName, dri);
    EXPECT_TRUE(Zpravy().empty());
    EXPECT_EQ(MmVrtaku("T 1"), "<none>");

    // After the last window is made.
    NactiStartovniPrumery();
    EXPECT_EQ(Zpravy(), std::vector<QString>{kNotice});
    EXPECT_EQ(Radky(),
              (std::vector<Radek>{kNadpisy, {"T 1", "0.20000", "", ""}, {"T 2", "1.50000", "", ""}}));
    EXPECT_FALSE(DefinicePrumeruVrtakuForm->Visible());

    // Later showings of the main window do not look at the command line again.
    DialogSeam::Reset();
    PocetOtvoru = 0;
    DirkomatForm->FormShow();
    EXPECT_EQ(PocetOtvoru, 0);
    EXPECT_TRUE(Zpravy().empty());
}

TEST_F(StartTest, CommandLineWithoutCompanionOrWithoutFile) {
    const QString mer = Soubor(QStringLiteral("deska.mer"), kDeska);
    StartovniSouborPrumeru = QStringLiteral("stary.DRI");
    Application->Arguments = {mer};
    DirkomatForm->NactiZPrikazoveRadky();
    EXPECT_EQ(PocetOtvoru, 2);
    EXPECT_TRUE(StartovniSouborPrumeru.isEmpty());
    NactiStartovniPrumery();
    EXPECT_TRUE(Zpravy().empty());
    EXPECT_EQ(MmVrtaku("T 1"), "<none>");

    // A first argument that is no file is ignored silently.
    ObnovStartovniStav();
    Application->Arguments = {m_dir.filePath(QStringLiteral("neni.mer"))};
    DirkomatForm->NactiZPrikazoveRadky();
    NactiStartovniPrumery();
    EXPECT_EQ(PocetOtvoru, 0);
    EXPECT_TRUE(Zpravy().empty());
}

TEST_F(StartTest, CircleModesDrawToSizeOnceADiameterExists) {
    OtevriText("T1\nX1000Y1000\nT2\nX1100Y1000\n");
    // 1:1, hole 1 (X 1000, stored Y -1000) at pixel (100, 100), hole 2 at (200, 100).
    DirkomatForm->Meritko->SetPosition(1);
    DirkomatForm->ScrollBarX->SetPosition(900);
    DirkomatForm->ScrollBarY->SetPosition(-1100);
    const int s = DirkomatForm->Meritko->Position();
    ASSERT_EQ(s, 1);
    const int cx = OtvorX[1] / s - DirkomatForm->ScrollBarX->Position();
    const int cy = OtvorY[1] / s - DirkomatForm->ScrollBarY->Position();
    const int cx2 = OtvorX[2] / s - DirkomatForm->ScrollBarX->Position();
    ASSERT_TRUE(cx >= 20 && cy >= 20 && cy + 20 < DirkomatForm->PaintBox->Height());
    ASSERT_LT(cx2 + 20, DirkomatForm->PaintBox->Width());
    const TColor t1 = OtvorBarva[1], t2 = OtvorBarva[2];
    const int k = VelikostKrize;

    // No diameters yet: a circle mode still draws crosses.
    DirkomatForm->Zobrazovatcelotvoryplnktuh1Click();
    EXPECT_EQ(Bod(cx + k, cy), t1);
    EXPECT_EQ(Bod(cx + k + 2, cy), clBtnFace);
    EXPECT_EQ(Bod(cx + 1, cy + 1), clBtnFace);

    // T 1 0.2 mm: radius 0.2 * 100 / 1 / 2 = 10 pixels.
    DirkomatForm->OpenDialog1.FileName = Soubor(QStringLiteral("d.dri"), "T01 0.20 mm\nT07 1.0 mm\n");
    Application->Dispatch([] { DirkomatForm->NactiPrumery(); });
    ASSERT_EQ(Zpravy(), std::vector<QString>{kNotice});
    DirkomatForm->PaintBoxPaint();
    for (const QPoint d :
         {QPoint(0, 0), QPoint(-9, 0), QPoint(8, 0), QPoint(0, -9), QPoint(0, 8), QPoint(5, 5)}) {
        SCOPED_TRACE(testing::Message() << "inside at " << d.x() << "," << d.y());
        EXPECT_EQ(Bod(cx + d.x(), cy + d.y()), t1);
    }
    for (const QPoint d : {QPoint(-12, 0), QPoint(11, 0), QPoint(0, -12), QPoint(0, 11), QPoint(8, 8)}) {
        SCOPED_TRACE(testing::Message() << "outside at " << d.x() << "," << d.y());
        EXPECT_EQ(Bod(cx + d.x(), cy + d.y()), clBtnFace);
    }
    // T 2 got a row with an empty diameter: diameter 0, a circle of radius 1 instead of the cross.
    EXPECT_EQ(Bod(cx2 + k, cy), clBtnFace);
    EXPECT_EQ(Bod(cx2, cy - k), clBtnFace);
    int maly = 0;
    for (int y = cy - 1; y <= cy; ++y)
        for (int x = cx2 - 1; x <= cx2; ++x)
            maly += Bod(x, y) == t2;
    EXPECT_GT(maly, 0);

    // The empty circle: the outline at the radius, the inside left as it was.
    DirkomatForm->Zobrazovatcelotvory1Click();
    EXPECT_EQ(Bod(cx, cy), clBtnFace);
    EXPECT_EQ(Bod(cx - 10, cy), t1);
    EXPECT_EQ(Bod(cx, cy - 10), t1);
    EXPECT_EQ(Bod(cx - 12, cy), clBtnFace);

    // A diameter typed in the dialog shows when the dialog loses the focus: 0.4 mm, radius 20.
    DirkomatForm->Zobrazovatcelotvoryplnktuh1Click();
    Prumery()->EditedText(1, 1, QStringLiteral("0,4"));
    EXPECT_EQ(Bod(cx - 15, cy), clBtnFace);
    DefinicePrumeruVrtakuForm->FormDeactivate();
    EXPECT_EQ(Bod(cx - 15, cy), t1);
    EXPECT_EQ(Bod(cx + 18, cy), t1);
    EXPECT_EQ(Bod(cx - 22, cy), clBtnFace);
}
