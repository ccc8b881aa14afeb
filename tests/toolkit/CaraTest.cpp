// Solid lines of any direction and length: the clipped incremental drawing against the line's
// definition evaluated column by column (row by row for steep lines).
#include "Canvas.h"
#include "TestUtil.h"

#include <QImage>

#include <climits>
#include <cstdint>
#include <random>

namespace {
__extension__ typedef __int128 i128;

// floor(p / q) for q > 0.
i128 Dolu(i128 p, i128 q) {
    return p / q - ((p % q != 0 && p < 0) ? 1 : 0);
}

// Step t of 0..n-1 (n the larger of |dx| and |dy|) lies at major + t and minor + round(t * minor
// rise / n), halves away from the start. Each pixel of the image is asked whether it is such a step.
QImage Definice(int x0, int y0, int x1, int y1, int w, int h, QRgb barva, QRgb pozadi) {
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(pozadi);
    const i128 dx = i128(x1) - x0, dy = i128(y1) - y0;
    const i128 adx = dx < 0 ? -dx : dx, ady = dy < 0 ? -dy : dy;
    const bool xHlavni = adx >= ady;
    const i128 b = xHlavni ? adx : ady, a = xHlavni ? ady : adx;
    if (b == 0) return img;
    const int sMaj = (xHlavni ? dx : dy) > 0 ? 1 : -1, sMin = (xHlavni ? dy : dx) >= 0 ? 1 : -1;
    const int majN = xHlavni ? w : h;
    for (int m = 0; m < majN; ++m) {
        const i128 t = (i128(m) - (xHlavni ? x0 : y0)) * sMaj;
        if (t < 0 || t >= b) continue;
        const i128 minor = (xHlavni ? y0 : x0) + sMin * Dolu(2 * t * a + b, 2 * b);
        const int x = xHlavni ? m : int(minor), y = xHlavni ? int(minor) : m;
        if (!xHlavni && (minor < 0 || minor >= w)) continue;
        if (xHlavni && (minor < 0 || minor >= h)) continue;
        img.setPixel(x, y, barva);
    }
    return img;
}
} // namespace

TEST(CaraTest, IncrementalClippedLinesMatchTheirDefinition) {
    std::mt19937 rng(18);
    std::uniform_int_distribution<int> blizko(-60, 100), druh(0, 5);
    std::uniform_int_distribution<int> daleko(INT_MIN, INT_MAX);
    const int w = 37, h = 23;
    auto souradnice = [&](int d) {
        switch (d) {
        case 0:
            return daleko(rng);
        case 1:
            return (rng() & 1) ? INT_MAX : INT_MIN;
        default:
            return blizko(rng);
        }
    };
    for (int i = 0; i < 20000; ++i) {
        const int x0 = souradnice(druh(rng)), y0 = souradnice(druh(rng));
        int x1 = souradnice(druh(rng)), y1 = souradnice(druh(rng));
        // Lines through the image from far away: aim the far end through a point of the image.
        if (i % 4 == 0) {
            const std::int64_t cx = blizko(rng) % w, cy = blizko(rng) % h;
            x1 = int(std::clamp<std::int64_t>(2 * cx - x0, INT_MIN, INT_MAX));
            y1 = int(std::clamp<std::int64_t>(2 * cy - y0, INT_MIN, INT_MAX));
        }
        QImage img(w, h, QImage::Format_RGB32);
        img.fill(qRgb(1, 2, 3));
        TCanvas::SikmaCara(x0, y0, x1, y1, ToPixel(clRed), reinterpret_cast<std::uint32_t*>(img.bits()),
                           img.bytesPerLine() / 4, w, h);
        ASSERT_EQ(img, Definice(x0, y0, x1, y1, w, h, ToQColor(clRed).rgb(), qRgb(1, 2, 3)))
            << i << ": " << x0 << "," << y0 << " -> " << x1 << "," << y1;
    }
}

TEST(CaraTest, LineToAndBulkLinesAgreeOnSlopes) {
    // The plain LineTo and a line inside a bulk scope draw a sloped line alike, end point left out.
    QImage a(40, 30, QImage::Format_RGB32), b(40, 30, QImage::Format_RGB32);
    a.fill(Qt::white);
    b.fill(Qt::white);
    TCanvas ca, cb;
    ca.SetImage(&a);
    cb.SetImage(&b);
    ca.Pen.Color = cb.Pen.Color = clBlue;
    ca.MoveTo(2, 3);
    ca.LineTo(35, 20);
    {
        const TCanvas::TBulk scope(cb);
        cb.Line(2, 3, 35, 20);
    }
    EXPECT_EQ(a, b);
    EXPECT_EQ(ca.Pixel(2, 3), clBlue);
    EXPECT_EQ(ca.Pixel(35, 20), clWhite);
    // The last step, t = 32: y = 3 + round(32 * 17 / 33) = 3 + 16.
    EXPECT_EQ(ca.Pixel(34, 19), clBlue);
    EXPECT_EQ(ca.Pixel(34, 20), clWhite);
}
