// The drawing on a HiDPI screen: at two device pixels per logical pixel every classic pixel rule
// still holds in logical pixels (each pixel a 2 x 2 block of what one pixel per pixel draws), and
// only an ellipse's edge follows the device's finer pixels.
#include "Canvas.h"
#include "TestUtil.h"

#include <QImage>

#include <random>

namespace {
QImage Obraz(int w, int h, int d) {
    QImage img(w * d, h * d, QImage::Format_RGB32);
    img.setDevicePixelRatio(d);
    img.fill(ToQColor(clBtnFace));
    return img;
}

// Every pixel of `maly` as a d x d block.
QImage Zvetseny(const QImage& maly, int d) {
    QImage v(maly.width() * d, maly.height() * d, QImage::Format_RGB32);
    for (int y = 0; y < v.height(); ++y)
        for (int x = 0; x < v.width(); ++x)
            v.setPixel(x, y, maly.pixel(x / d, y / d));
    v.setDevicePixelRatio(d);
    return v;
}

// The same drawing on a canvas: lines of every kind, crosses in and out of a bulk scope,
// rectangles with each brush, a focus rectangle; all reaching over the edges too.
void Kresli(TCanvas& c, unsigned seme) {
    std::mt19937 rng(seme);
    auto n = [&](int a, int b) { return std::uniform_int_distribution<int>(a, b)(rng); };
    for (int i = 0; i < 40; ++i) {
        c.Pen.Color = RGBColor(n(0, 255), n(0, 255), n(0, 255));
        c.Pen.Style = i % 5 == 0 ? psDot : psSolid;
        c.Line(n(-30, 130), n(-30, 110), n(-30, 130), n(-30, 110));
    }
    c.Pen.Style = psSolid;
    {
        const TCanvas::TBulk hromadne(c);
        for (int i = 0; i < 30; ++i) {
            c.Pen.Color = RGBColor(n(0, 255), 0, n(0, 255));
            c.Kriz(n(-3, 103), n(-3, 83), n(0, 4));
            c.Line(n(0, 99), n(0, 79), n(0, 99), n(0, 79));
        }
    }
    const TBrushStyle stetce[] = {bsSolid, bsClear, bsFDiagonal};
    for (int i = 0; i < 9; ++i) {
        c.Brush.Style = stetce[i % 3];
        c.Brush.Color = RGBColor(0, n(0, 255), 0);
        c.Pen.Color = RGBColor(n(0, 255), 0, 0);
        c.Rectangle(n(-10, 90), n(-10, 70), n(-10, 110), n(-10, 90));
    }
    c.Brush.Style = bsFDiagonal;
    c.FillRect(QRect(5, 5, 40, 30));
    c.DrawFocusRect(10, 12, 70, 50);
}
} // namespace

TEST(HiDpi, EveryPixelRuleHoldsInLogicalPixels) {
    for (unsigned seme = 1; seme <= 5; ++seme) {
        QImage jeden = Obraz(100, 80, 1), dva = Obraz(100, 80, 2);
        TCanvas a, b;
        a.SetImage(&jeden);
        b.SetImage(&dva);
        ASSERT_EQ(a.Skala(), 1);
        ASSERT_EQ(b.Skala(), 2);
        Kresli(a, seme);
        Kresli(b, seme);
        EXPECT_EQ(dva, Zvetseny(jeden, 2)) << "seed " << seme;
        // Read back in logical pixels, the two agree.
        for (int y = 0; y < 80; y += 7)
            for (int x = 0; x < 100; x += 3)
                ASSERT_EQ(b.Pixel(x, y), a.Pixel(x, y)) << x << "," << y;
    }
}

TEST(HiDpi, EllipsesFollowTheDevicePixels) {
    const TBrushStyle stetce[] = {bsSolid, bsClear, bsFDiagonal};
    for (TBrushStyle stetec : stetce) {
        QImage jeden = Obraz(60, 60, 1), dva = Obraz(60, 60, 2);
        TCanvas a, b;
        a.SetImage(&jeden);
        b.SetImage(&dva);
        for (TCanvas* c : {&a, &b}) {
            c->Pen.Color = clRed;
            c->Brush.Style = stetec;
            c->Brush.Color = clBlue;
            c->Ellipse(10, 12, 41, 43); // a circle of 31 logical pixels
        }
        // Not a blocky copy: its edge steps by one device pixel somewhere.
        EXPECT_NE(dva, Zvetseny(jeden, 2));
        // The same circle: as many device pixels as four times the logical ones, within its edge.
        int cervenych1 = 0, cervenych2 = 0, kresby1 = 0, kresby2 = 0;
        for (int y = 0; y < 120; ++y)
            for (int x = 0; x < 120; ++x) {
                const QRgb p = dva.pixel(x, y);
                cervenych2 += p == ToQColor(clRed).rgb();
                kresby2 += p != ToQColor(clBtnFace).rgb();
                if (x < 60 && y < 60) {
                    const QRgb q = jeden.pixel(x, y);
                    cervenych1 += q == ToQColor(clRed).rgb();
                    kresby1 += q != ToQColor(clBtnFace).rgb();
                }
            }
        // Filled, the disc covers four device pixels for each logical one, within its edge.
        if (stetec == bsSolid) {
            EXPECT_NEAR(kresby2, 4 * kresby1, 0.04 * 4 * kresby1);
        }
        // The outline stays a logical pixel wide: about twice the device pixels along a twice
        // longer edge.
        EXPECT_NEAR(cervenych2, 4 * cervenych1, 0.25 * 4 * cervenych1);
        // Centre and outside as at one pixel per pixel.
        EXPECT_EQ(b.Pixel(25, 27), a.Pixel(25, 27));
        EXPECT_EQ(b.Pixel(2, 2), clBtnFace);
        EXPECT_EQ(b.Pixel(25, 12), clRed);
    }
}
