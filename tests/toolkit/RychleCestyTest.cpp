// The platform layer's fast paths against their plain forms: numbers in grid cells against the
// same numbers written as texts, and bulk lines on a canvas against MoveTo and LineTo.
#include "Canvas.h"
#include "StringGrid.h"
#include "TestUtil.h"

#include <charconv>
#include <climits>
#include <random>
#include <tuple>

namespace {
std::string Text(long long v) {
    char buf[24];
    return std::string(buf, std::to_chars(buf, buf + sizeof buf, v).ptr);
}

// Every cell of the two grids, as both accessors give them.
void Porovnej(const TStringGrid& a, const TStringGrid& b) {
    ASSERT_EQ(a.RowCount(), b.RowCount());
    ASSERT_EQ(a.ColCount(), b.ColCount());
    for (int c = -1; c <= a.ColCount(); ++c)
        for (int r = -1; r <= a.RowCount(); ++r) {
            ASSERT_EQ(a.CellUtf8(c, r), b.CellUtf8(c, r)) << "cell " << c << ", " << r;
            ASSERT_EQ(a.Cell(c, r), b.Cell(c, r)) << "cell " << c << ", " << r;
        }
}
} // namespace

TEST_F(DirkomatTest, GridNumbersReadAsTheirTexts) {
    // One grid gets numbers, the other the same numbers as texts; texts, shrinking, growing and
    // reads (which format the numbers) come in between at random.
    TStringGrid cisla, texty;
    std::mt19937 rng(7);
    const long long kraje[] = {0, -1, 1, 9, 10, -10, INT32_MAX, INT32_MIN, LLONG_MAX, LLONG_MIN, 1234567};
    std::uniform_int_distribution<int> krok(0, 99), kraj(0, int(std::size(kraje)) - 1);
    std::uniform_int_distribution<long long> hodnota(LLONG_MIN, LLONG_MAX);
    for (TStringGrid* g : {&cisla, &texty}) {
        g->SetColCount(3);
        g->SetRowCount(2);
    }
    for (int i = 0; i < 20000; ++i) {
        const int k = krok(rng);
        const int cols = cisla.ColCount(), rows = cisla.RowCount();
        std::uniform_int_distribution<int> col(-1, cols), row(-1, rows);
        if (k < 5) {
            // A run of rows at once, as a loader writes a column: rows outside the grid are left out.
            const int c = col(rng), r = row(rng) - 2;
            std::vector<long long> v(std::size_t(std::uniform_int_distribution<int>(0, 12)(rng)));
            for (long long& x : v)
                x = hodnota(rng) >> (k * 7);
            cisla.SetCellNumbers(c, r, v.data(), int(v.size()));
            for (std::size_t j = 0; j < v.size(); ++j)
                texty.SetCell(c, r + int(j), QString::fromStdString(Text(v[j])));
        } else if (k < 55) {
            const int c = col(rng), r = row(rng);
            const long long v = k < 20 ? kraje[std::size_t(kraj(rng))] : hodnota(rng) >> (k % 50);
            cisla.SetCellNumber(c, r, v);
            texty.SetCell(c, r, QString::fromStdString(Text(v)));
        } else if (k < 65) {
            const int c = col(rng), r = row(rng);
            const QString t = k % 2 ? QString() : QStringLiteral("ž%1").arg(i);
            cisla.SetCell(c, r, t);
            texty.SetCell(c, r, t);
        } else if (k < 80) {
            // Grow by one as loaders do, or jump.
            const int n = k < 75 ? rows + 1 : std::uniform_int_distribution<int>(0, 60)(rng);
            cisla.SetRowCount(n);
            texty.SetRowCount(n);
        } else if (k < 82) {
            const int n = std::uniform_int_distribution<int>(1, 5)(rng);
            cisla.SetColCount(n);
            texty.SetColCount(n);
        } else {
            const int c = col(rng), r = row(rng);
            ASSERT_EQ(cisla.CellUtf8(c, r), texty.CellUtf8(c, r)) << "step " << i;
        }
    }
    Porovnej(cisla, texty);
    // A formatted number is kept, and the view reads the same texts.
    cisla.SetColCount(3);
    cisla.SetRowCount(4);
    cisla.SetCellNumber(1, 3, -42);
    EXPECT_EQ(cisla.Cell(1, 3), QStringLiteral("-42"));
    cisla.Sync();
    EXPECT_EQ(cisla.model()->data(cisla.model()->index(2, 1), Qt::DisplayRole).toString(),
              QStringLiteral("-42"));
}

TEST_F(DirkomatTest, BulkLinesDrawWhatLineToDraws) {
    // Lines of every direction and length, on and off the image, solid and dotted, drawn once with
    // MoveTo/LineTo and once with Line inside a bulk scope: same pixels, same pen position.
    QImage plain(37, 23, QImage::Format_RGB32), bulk(37, 23, QImage::Format_RGB32);
    plain.fill(Qt::gray);
    bulk.fill(Qt::gray);
    TCanvas a, b;
    a.SetImage(&plain);
    b.SetImage(&bulk);
    std::mt19937 rng(11);
    std::uniform_int_distribution<int> souradnice(-8, 45), barva(0, 0xffffff), druh(0, 9);
    const QImage kopie = bulk; // a copy taken before the scope must keep its pixels
    {
        const TCanvas::TBulk scope(b);
        for (int i = 0; i < 5000; ++i) {
            int x0 = souradnice(rng), y0 = souradnice(rng), x1 = souradnice(rng), y1 = souradnice(rng);
            const int d = druh(rng);
            if (d < 4)
                y1 = y0; // horizontal
            else if (d < 8)
                x1 = x0; // vertical
            if (d == 9) {
                x1 = x0;
                y1 = y0;
            }
            const TColor c = TColor(barva(rng));
            const TPenStyle s = i % 7 == 0 ? psDot : psSolid;
            a.Pen.Color = b.Pen.Color = c;
            a.Pen.Style = b.Pen.Style = s;
            a.MoveTo(x0, y0);
            a.LineTo(x1, y1);
            b.Line(x0, y0, x1, y1);
            ASSERT_EQ(a.PenPos(), b.PenPos()) << "line " << i;
        }
    }
    EXPECT_EQ(plain, bulk);
    EXPECT_NE(plain, kopie);
    QImage sede(37, 23, QImage::Format_RGB32);
    sede.fill(Qt::gray);
    EXPECT_EQ(kopie, sede);
    // After the scope Line is the plain form again.
    a.MoveTo(-3, 5);
    a.LineTo(40, 5);
    b.Line(-3, 5, 40, 5);
    EXPECT_EQ(plain, bulk);
}

TEST_F(DirkomatTest, BulkCrossesDrawWhatTheirTwoLinesDraw) {
    // Crosses of arms 0 to 4 all over and around the image, so that some lie wholly inside and some
    // are cut by an edge, solid and dotted: drawn as the two lines with MoveTo/LineTo and as one
    // Kriz inside a bulk scope, same pixels and pen position.
    QImage plain(19, 13, QImage::Format_RGB32), bulk(19, 13, QImage::Format_RGB32);
    plain.fill(Qt::gray);
    bulk.fill(Qt::gray);
    TCanvas a, b;
    a.SetImage(&plain);
    b.SetImage(&bulk);
    std::mt19937 rng(12);
    std::uniform_int_distribution<int> souradnice(-6, 24), rameno(0, 4), barva(0, 0xffffff);
    int uvnitr = 0;
    {
        const TCanvas::TBulk scope(b);
        for (int i = 0; i < 3000; ++i) {
            const int x = souradnice(rng), y = souradnice(rng), k = rameno(rng);
            a.Pen.Color = b.Pen.Color = TColor(barva(rng));
            a.Pen.Style = b.Pen.Style = i % 11 == 0 ? psDot : psSolid;
            a.MoveTo(x, y - k);
            a.LineTo(x, y + k + 1);
            a.MoveTo(x - k, y);
            a.LineTo(x + k + 1, y);
            b.Kriz(x, y, k);
            ASSERT_EQ(a.PenPos(), b.PenPos()) << "cross " << i;
            ASSERT_EQ(plain, bulk) << "cross " << i << " at " << x << ", " << y << " arm " << k;
            uvnitr += x >= k && y >= k && x + k < 19 && y + k < 13;
        }
    }
    EXPECT_GT(uvnitr, 300);
    EXPECT_NE(plain.pixel(9, 6), QColor(Qt::gray).rgb());

    // The same crosses in runs through Krize: same pixels and pen (colour and position) as one
    // Kriz each; runs of a few colours, so that the colour is kept across crosses too.
    QImage jednotlive(19, 13, QImage::Format_RGB32), davky(19, 13, QImage::Format_RGB32);
    for (const TPenStyle styl : {psSolid, psDot}) {
        jednotlive.fill(Qt::gray);
        davky.fill(Qt::gray);
        TCanvas c, d;
        c.SetImage(&jednotlive);
        d.SetImage(&davky);
        const TCanvas::TBulk scope(c), scope2(d);
        for (int beh = 0; beh < 200; ++beh) {
            const int k = rameno(rng);
            std::vector<std::tuple<int, int, TColor>> body(std::size_t(rameno(rng) * 3));
            for (auto& [x, y, b] : body)
                b = TColor(rng() % 3 == 0 ? barva(rng) : 0x102030), x = souradnice(rng), y = souradnice(rng);
            c.Pen.Style = d.Pen.Style = styl;
            for (const auto& [x, y, b] : body) {
                c.Pen.Color = b;
                c.Kriz(x, y, k);
            }
            std::size_t i = 0;
            d.Krize(k, [&](int& x, int& y, TColor& b) {
                if (i == body.size()) return false;
                std::tie(x, y, b) = body[i++];
                return true;
            });
            ASSERT_EQ(c.Pen.Color, d.Pen.Color) << "run " << beh;
            ASSERT_EQ(c.PenPos(), d.PenPos()) << "run " << beh;
            ASSERT_EQ(jednotlive, davky) << "run " << beh;
        }
    }
}
