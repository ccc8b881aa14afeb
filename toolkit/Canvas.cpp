#include "Canvas.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <vector>

void TCanvas::Changed() {
    if (m_owner && !m_updatePending) {
        m_updatePending = true;
        m_owner->update();
    }
}

void TCanvas::Blok(int x, int y, std::uint32_t px) {
    for (int r = 0; r < m_d; ++r) {
        std::uint32_t* line = reinterpret_cast<std::uint32_t*>(m_image->scanLine(y * m_d + r)) + x * m_d;
        std::fill(line, line + m_d, px);
    }
}

void TCanvas::Plot(int x, int y, std::uint32_t px) {
    if (x < 0 || y < 0 || x >= LogSirka() || y >= LogVyska()) return;
    if (m_d == 1) {
        reinterpret_cast<std::uint32_t*>(m_image->scanLine(y))[x] = px;
        return;
    }
    Blok(x, y, px);
}

void TCanvas::Span(int y, int x0, int x1, std::uint32_t px) {
    if (y < 0 || y >= LogVyska()) return;
    x0 = std::max(x0, 0);
    x1 = std::min(x1, LogSirka() - 1);
    if (x0 > x1) return;
    for (int r = 0; r < m_d; ++r)
        SpanZarizeni(y * m_d + r, x0 * m_d, x1 * m_d + m_d - 1, px);
}

void TCanvas::SpanZarizeni(int y, int x0, int x1, std::uint32_t px) {
    if (y < 0 || y >= m_image->height()) return;
    x0 = std::max(x0, 0);
    x1 = std::min(x1, m_image->width() - 1);
    if (x0 > x1) return;
    std::uint32_t* line = reinterpret_cast<std::uint32_t*>(m_image->scanLine(y));
    std::fill(line + x0, line + x1 + 1, px);
}

// Forward-diagonal hatch: 45-degree lines falling from left to right ("\") every 8 logical pixels,
// fixed to the image's origin; the pixels between the lines keep what was there.
void TCanvas::HatchSpan(int y, int x0, int x1, std::uint32_t px) {
    if (y < 0 || y >= LogVyska()) return;
    x0 = std::max(x0, 0);
    x1 = std::min(x1, LogSirka() - 1);
    if (x0 > x1) return;
    for (int r = 0; r < m_d; ++r)
        HatchZarizeni(y * m_d + r, x0 * m_d, x1 * m_d + m_d - 1, px);
}

void TCanvas::HatchZarizeni(int y, int x0, int x1, std::uint32_t px) {
    if (y < 0 || y >= m_image->height()) return;
    x0 = std::max(x0, 0);
    x1 = std::min(x1, m_image->width() - 1);
    std::uint32_t* line = reinterpret_cast<std::uint32_t*>(m_image->scanLine(y));
    const int ly = y / m_d;
    for (int x = x0; x <= x1; ++x)
        if (((x / m_d - ly) & 7) == 0) line[x] = px;
}

void TCanvas::InteriorSpan(int y, int x0, int x1) {
    if (x0 > x1) return;
    switch (Brush.Style) {
    case bsSolid:
        Span(y, x0, x1, ToPixel(Brush.Color));
        break;
    case bsFDiagonal:
        HatchSpan(y, x0, x1, ToPixel(Brush.Color));
        break;
    case bsClear:
        break;
    }
}

QFont TCanvas::MakeFont() const {
    QFont f = m_painter ? m_painter->font() : (m_owner ? m_owner->font() : QFont());
    f.setBold(Font.Bold);
    return f;
}

void TCanvas::FillRect(const QRect& r) {
    if (m_painter) {
        if (Brush.Style != bsClear) m_painter->fillRect(r, ToQColor(Brush.Color));
        return;
    }
    if (!m_image) return;
    for (int y = r.top(); y <= r.bottom(); ++y)
        InteriorSpan(y, r.left(), r.right());
    Changed();
}

void TCanvas::Rectangle(int left, int top, int right, int bottom) {
    if (left > right) std::swap(left, right);
    if (top > bottom) std::swap(top, bottom);
    if (m_painter) {
        m_painter->fillRect(QRect(left, top, right - left, bottom - top), ToQColor(Pen.Color));
        if (Brush.Style != bsClear)
            m_painter->fillRect(QRect(left + 1, top + 1, right - left - 2, bottom - top - 2),
                                ToQColor(Brush.Color));
        return;
    }
    if (!m_image || right <= left || bottom <= top) return;
    for (int y = top + 1; y < bottom - 1; ++y)
        InteriorSpan(y, left + 1, right - 2);
    const std::uint32_t pen = ToPixel(Pen.Color);
    Span(top, left, right - 1, pen);
    Span(bottom - 1, left, right - 1, pen);
    for (int y = top + 1; y < bottom - 1; ++y) {
        Plot(left, y, pen);
        Plot(right - 1, y, pen);
    }
    Changed();
}

void TCanvas::MoveTo(int x, int y) {
    m_penPos = QPoint(x, y);
}

void TCanvas::LineTo(int x, int y) {
    const QPoint from = m_penPos;
    m_penPos = QPoint(x, y);
    if (m_painter) {
        QPen pen = PainterPen();
        pen.setStyle(Pen.Style == psDot ? Qt::DotLine : Qt::SolidLine);
        m_painter->setPen(pen);
        // The painter draws the end point; the classic rule leaves it out.
        const QPointF d(x - from.x(), y - from.y());
        const double len = std::hypot(d.x(), d.y());
        if (len >= 1) m_painter->drawLine(QPointF(from), QPointF(x, y) - d / len);
        return;
    }
    if (!m_image) return;
    const std::uint32_t px = ToPixel(Pen.Color);
    const bool dotted = Pen.Style == psDot;
    if (!dotted) {
        SikmaCara(from.x(), from.y(), x, y, px, reinterpret_cast<std::uint32_t*>(m_image->bits()),
                  m_image->bytesPerLine() / qsizetype(sizeof(std::uint32_t)), LogSirka(), LogVyska(), m_d);
        Changed();
        return;
    }
    int x0 = from.x(), y0 = from.y();
    const int dx = std::abs(x - x0), sx = x0 < x ? 1 : -1;
    const int dy = -std::abs(y - y0), sy = y0 < y ? 1 : -1;
    int err = dx + dy;
    const int w = LogSirka(), h = LogVyska();
    // One detach for the whole line, not one per pixel.
    uchar* const bits = m_image->bits();
    const qsizetype stride = m_image->bytesPerLine();
    for (long i = 0; x0 != x || y0 != y; ++i) {
        if ((!dotted || (i & 1) == 0) && x0 >= 0 && y0 >= 0 && x0 < w && y0 < h) {
            if (m_d == 1)
                reinterpret_cast<std::uint32_t*>(bits + stride * y0)[x0] = px;
            else
                Blok(x0, y0, px);
        }
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x0 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y0 += sy;
        }
        // A line far outside the image: skip the invisible rest of a vertical/horizontal run.
        if (dx == 0 && (y0 < -1 || y0 > h) && ((sy > 0) == (y0 > h))) break;
        if (dy == 0 && (x0 < -1 || x0 > w) && ((sx > 0) == (x0 > w))) break;
    }
    Changed();
}

namespace {
// 128-bit intermediate values: the clipping bounds multiply two 33-bit quantities.
__extension__ typedef __int128 i128;

i128 FloorDiv(i128 a, i128 b) { // b > 0
    const i128 q = a / b;
    return (a % b != 0 && a < 0) ? q - 1 : q;
}
i128 CeilDiv(i128 a, i128 b) { // b > 0
    const i128 q = a / b;
    return (a % b != 0 && a > 0) ? q + 1 : q;
}
} // namespace

void TCanvas::SikmaCara(int x0, int y0, int x1, int y1, std::uint32_t px, std::uint32_t* bits,
                        qsizetype stride, int w, int h, int d) {
    const std::int64_t dx = std::int64_t(x1) - x0, dy = std::int64_t(y1) - y0;
    const bool xHlavni = std::abs(dx) >= std::abs(dy);
    const std::int64_t b = xHlavni ? std::abs(dx) : std::abs(dy); // steps along the major axis
    const std::int64_t a = xHlavni ? std::abs(dy) : std::abs(dx); // their rise on the minor axis
    if (b == 0 || w <= 0 || h <= 0) return;
    const int sMaj = (xHlavni ? dx : dy) > 0 ? 1 : -1, sMin = (xHlavni ? dy : dx) >= 0 ? 1 : -1;
    const std::int64_t maj0 = xHlavni ? x0 : y0, min0 = xHlavni ? y0 : x0;
    const std::int64_t majN = xHlavni ? w : h, minN = xHlavni ? h : w;
    std::int64_t tl = 0, th = b - 1, k = 0, zbytek = b; // step t = 0: K = 0, remainder b
    const bool uvnitr = x0 >= 0 && x0 < w && x1 >= 0 && x1 < w && y0 >= 0 && y0 < h && y1 >= 0 && y1 < h;
    if (!uvnitr) {
        // Steps whose major coordinate lies in the image.
        if (sMaj > 0) {
            tl = std::max(tl, -maj0);
            th = std::min(th, majN - 1 - maj0);
        } else {
            tl = std::max(tl, maj0 - (majN - 1));
            th = std::min(th, maj0);
        }
        if (tl > th) return;
        // Minor offsets K(t) = floor((2ta + b) / 2b) that stay in the image; K never decreases.
        const std::int64_t kMin = sMin > 0 ? -min0 : min0 - (minN - 1);
        const std::int64_t kMax = sMin > 0 ? minN - 1 - min0 : min0;
        if (a == 0) {
            if (kMin > 0 || kMax < 0) return;
        } else {
            // Products of two 33-bit values: 128 bits, paid only by lines that leave the image.
            const i128 dolni = CeilDiv(i128(2) * b * kMin - b, i128(2) * a);
            const i128 horni = FloorDiv(i128(2) * b * (i128(kMax) + 1) - b - 1, i128(2) * a);
            if (dolni > tl) tl = dolni > th ? th + 1 : std::int64_t(dolni);
            if (horni < th) th = horni < tl ? tl - 1 : std::int64_t(horni);
        }
        if (tl > th) return;
        const i128 citatel = i128(2) * tl * a + b;
        k = std::int64_t(citatel / (2 * b));
        zbytek = std::int64_t(citatel - i128(k) * (2 * b)); // 0 <= zbytek < 2b
    }
    const std::int64_t x = xHlavni ? maj0 + sMaj * tl : min0 + sMin * k;
    const std::int64_t y = xHlavni ? min0 + sMin * k : maj0 + sMaj * tl;
    std::uint32_t* p = bits + stride * y * d + x * d;
    const qsizetype krokMaj = (xHlavni ? sMaj : sMaj * stride) * d;
    const qsizetype krokMin = (xHlavni ? sMin * stride : sMin) * d;
    const std::int64_t a2 = 2 * a, b2 = 2 * b;
    for (std::int64_t t = tl;; ++t) {
        if (d == 1) {
            *p = px;
        } else {
            for (int r = 0; r < d; ++r)
                std::fill(p + stride * r, p + stride * r + d, px);
        }
        if (t == th) break;
        p += krokMaj;
        zbytek += a2;
        if (zbytek >= b2) {
            zbytek -= b2;
            p += krokMin;
        }
    }
}

TCanvas::TBulk::TBulk(TCanvas& canvas) : m_canvas(canvas) {
    // Nested scopes share the outer one's state. A HiDPI image goes through the block-writing
    // routines.
    if (canvas.m_bulkBits || canvas.m_painter || !canvas.m_image || canvas.m_image->isNull() ||
        canvas.m_d > 1)
        return;
    QImage& image = *canvas.m_image;
    // bits() detaches once here; nothing copies the image while the scope is open.
    canvas.m_bulkBits = reinterpret_cast<std::uint32_t*>(image.bits());
    canvas.m_bulkStride = image.bytesPerLine() / qsizetype(sizeof(std::uint32_t));
    canvas.m_bulkWidth = image.width();
    canvas.m_bulkHeight = image.height();
    canvas.Changed();
    m_opened = true;
}

TCanvas::TBulk::~TBulk() {
    if (m_opened) m_canvas.m_bulkBits = nullptr;
}

void TCanvas::Ellipse(int left, int top, int right, int bottom) {
    if (left > right) std::swap(left, right);
    if (top > bottom) std::swap(top, bottom);
    if (m_painter) {
        // Pixels left..right-1 cover [left, right) of the painter's plane.
        const QRectF box(left, top, right - left, bottom - top);
        if (Brush.Style == bsFDiagonal) PainterHatch(box);
        m_painter->setPen(PainterPen());
        m_painter->setBrush(Brush.Style == bsSolid ? QBrush(ToQColor(Brush.Color)) : QBrush(Qt::NoBrush));
        m_painter->drawEllipse(box);
        return;
    }
    if (!m_image || right <= left || bottom <= top) return;
    if (m_d > 1) {
        EllipseZarizeni(left, top, right, bottom);
        return;
    }
    const int w = m_image->width(), h = m_image->height();
    // Entirely outside: nothing to do.
    if (right <= 0 || bottom <= 0 || left >= w || top >= h) return;
    // Pixel (i, j) covers [i, i+1) x [j, j+1); it belongs to the ellipse when its centre lies inside
    // the ellipse inscribed in [left, right) x [top, bottom). Row spans first, then the outline is
    // every pixel of a span with a 4-neighbour outside the ellipse, the interior the rest.
    const double cx = (double(left) + right) / 2, cy = (double(top) + bottom) / 2;
    const double a = (double(right) - left) / 2, b = (double(bottom) - top) / 2;
    // Only the rows of the image and one row on either side (the outline test looks at the
    // neighbours) are worked out, so a huge circle costs no more than the image's height.
    const int j0 = int(std::max<long long>(0, -1LL - top));
    const int j1 = int(std::min<long long>(1LL * bottom - top, h + 1LL - top));
    const int rows = j1 - j0;
    static thread_local std::vector<int> xs, xe;
    xs.assign(std::size_t(rows) + 2, 1);
    xe.assign(std::size_t(rows) + 2, 0); // empty spans above and below the box
    for (int j = 0; j < rows; ++j) {
        const double dy = (top + j0 + j + 0.5 - cy) / b;
        const double q = 1 - dy * dy;
        if (q < 0) continue;
        const double hw = a * std::sqrt(q);
        int s = int(std::ceil(cx - hw - 0.5)), e = int(std::floor(cx + hw - 0.5));
        s = std::max(s, left);
        e = std::min(e, right - 1);
        xs[std::size_t(j) + 1] = s;
        xe[std::size_t(j) + 1] = e;
    }
    const std::uint32_t pen = ToPixel(Pen.Color);
    for (int j = 0; j < rows; ++j) {
        const std::size_t k = std::size_t(j) + 1;
        const int s = xs[k], e = xe[k], y = top + j0 + j;
        if (s > e || y < 0 || y >= h) continue;
        const bool upEmpty = xs[k - 1] > xe[k - 1], downEmpty = xs[k + 1] > xe[k + 1];
        int is = s + 1, ie = e - 1;
        if (upEmpty || downEmpty) {
            is = 1;
            ie = 0;
        } else {
            is = std::max({is, xs[k - 1], xs[k + 1]});
            ie = std::min({ie, xe[k - 1], xe[k + 1]});
        }
        if (is > ie) {
            Span(y, s, e, pen);
        } else {
            InteriorSpan(y, is, ie);
            Span(y, s, is - 1, pen);
            Span(y, ie + 1, e, pen);
        }
    }
    Changed();
}

void TCanvas::EllipseZarizeni(int left, int top, int right, int bottom) {
    const int w = LogSirka(), h = LogVyska();
    if (right <= 0 || bottom <= 0 || left >= w || top >= h) return;
    // The same rule as at one device pixel per pixel, in device pixels: pixel (i, j) belongs to the
    // ellipse when its centre lies inside; the outline is what lies outside the ellipse inset by one
    // logical pixel, so its width stays that of a logical pixel.
    const double d = m_d;
    const double L = left * d, T = top * d, R = right * d, B = bottom * d;
    const double cx = (L + R) / 2, cy = (T + B) / 2, a = (R - L) / 2, b = (B - T) / 2;
    const double ai = a - d, bi = b - d;
    const int wd = m_image->width(), hd = m_image->height();
    const int y0 = int(std::max(0.0, T)), y1 = int(std::min(double(hd), B));
    const std::uint32_t pen = ToPixel(Pen.Color);
    const double xmin = std::max(0.0, L), xmax = std::min(double(wd), R) - 1;
    for (int y = y0; y < y1; ++y) {
        const double dy = (y + 0.5 - cy) / b;
        const double q = 1 - dy * dy;
        if (q < 0) continue;
        const double hw = a * std::sqrt(q);
        const double s = std::max(std::ceil(cx - hw - 0.5), xmin),
                     e = std::min(std::floor(cx + hw - 0.5), xmax);
        if (s > e) continue;
        double is = 1, ie = 0;
        if (ai > 0 && bi > 0) {
            const double dyi = (y + 0.5 - cy) / bi;
            const double qi = 1 - dyi * dyi;
            if (qi >= 0) {
                const double hwi = ai * std::sqrt(qi);
                is = std::max(std::ceil(cx - hwi - 0.5), s);
                ie = std::min(std::floor(cx + hwi - 0.5), e);
            }
        }
        if (is > ie) {
            SpanZarizeni(y, int(s), int(e), pen);
            continue;
        }
        switch (Brush.Style) {
        case bsSolid:
            SpanZarizeni(y, int(is), int(ie), ToPixel(Brush.Color));
            break;
        case bsFDiagonal:
            HatchZarizeni(y, int(is), int(ie), ToPixel(Brush.Color));
            break;
        case bsClear:
            break;
        }
        SpanZarizeni(y, int(s), int(is) - 1, pen);
        SpanZarizeni(y, int(ie) + 1, int(e), pen);
    }
    Changed();
}

QPen TCanvas::PainterPen() const {
    // Cosmetic: the width is in the device's units whatever scale the painter draws at.
    QPen pen(ToQColor(Pen.Color), std::max(1, Pen.Width));
    pen.setCosmetic(true);
    return pen;
}

// The hatch of an ellipse drawn through a painter: the same 45-degree lines falling from left to
// right as over an image, 8 device units apart per unit of pen width and fixed to the device's
// origin, drawn as chords of the ellipse, so vector output needs no patterns and no clipping.
void TCanvas::PainterHatch(const QRectF& box) {
    const QTransform t = m_painter->deviceTransform();
    const double f = std::hypot(t.m11(), t.m12());
    if (!(f > 0) || box.width() <= 0 || box.height() <= 0) return;
    const double rozestup = 8.0 * std::max(1, Pen.Width) / f; // in the painter's units
    const double cx = box.x() + box.width() / 2.0, cy = box.y() + box.height() / 2.0;
    const double a = box.width() / 2.0, b = box.height() / 2.0;
    // Lines x - y = c in device space; with a plain scale and shift that is x - y = c' here, the
    // device origin lying at x - y = (t.dy() - t.dx()) / f.
    const double nula = (t.dy() - t.dx()) / f;
    const double rozsah = std::sqrt(a * a + b * b);
    const double c0 = cx - cy - rozsah, c1 = cx - cy + rozsah;
    if ((c1 - c0) / rozestup > 1e6) return; // far more lines than any device shows
    QPen pen = PainterPen();
    pen.setColor(ToQColor(Brush.Color));
    m_painter->setPen(pen);
    for (double n = std::ceil((c0 - nula) / rozestup); nula + n * rozestup <= c1; ++n) {
        // Points (cx + u, cy + u - d) with d = c - (cx - cy): u^2/a^2 + (u - d)^2/b^2 = 1.
        const double d = nula + n * rozestup - (cx - cy);
        const double A = 1 / (a * a) + 1 / (b * b), B = -2 * d / (b * b), C = d * d / (b * b) - 1;
        const double D = B * B - 4 * A * C;
        if (D <= 0) continue;
        const double u0 = (-B - std::sqrt(D)) / (2 * A), u1 = (-B + std::sqrt(D)) / (2 * A);
        m_painter->drawLine(QPointF(cx + u0, cy + u0 - d), QPointF(cx + u1, cy + u1 - d));
    }
}

void TCanvas::TextOut(int x, int y, const QString& text) {
    const QFont font = MakeFont();
    auto draw = [&](QPainter& p) {
        p.setFont(font);
        p.setPen(ToQColor(Font.Color));
        const QFontMetrics fm(font);
        if (Brush.Style == bsSolid)
            p.fillRect(QRect(x, y, fm.horizontalAdvance(text), fm.height()), ToQColor(Brush.Color));
        p.drawText(x, y + fm.ascent(), text);
    };
    if (m_painter) {
        m_painter->save();
        draw(*m_painter);
        m_painter->restore();
        return;
    }
    if (!m_image) return;
    QPainter p(m_image);
    draw(p);
    p.end();
    Changed();
}

int TCanvas::TextWidth(const QString& text) const {
    return QFontMetrics(MakeFont()).horizontalAdvance(text);
}

void TCanvas::DrawFocusRect(int left, int top, int right, int bottom) {
    if (left > right) std::swap(left, right);
    if (top > bottom) std::swap(top, bottom);
    if (m_painter || !m_image || right <= left || bottom <= top) return;
    const int w = LogSirka(), h = LogVyska();
    auto flip = [&](int x, int y) {
        if (((x + y) & 1) != 0 || x < 0 || y < 0 || x >= w || y >= h) return;
        for (int r = 0; r < m_d; ++r) {
            std::uint32_t* line = reinterpret_cast<std::uint32_t*>(m_image->scanLine(y * m_d + r)) + x * m_d;
            for (int c = 0; c < m_d; ++c)
                line[c] ^= 0x00ffffffu;
        }
    };
    // Each outline pixel once, so the corners are not inverted twice.
    for (int x = left; x < right; ++x) {
        flip(x, top);
        if (bottom - 1 > top) flip(x, bottom - 1);
    }
    for (int y = top + 1; y < bottom - 1; ++y) {
        flip(left, y);
        if (right - 1 > left) flip(right - 1, y);
    }
    Changed();
}

TColor TCanvas::Pixel(int x, int y) const {
    if (!m_image || x < 0 || y < 0 || x >= LogSirka() || y >= LogVyska()) return clBlack;
    return FromQColor(QColor::fromRgb(m_image->pixel(x * m_d, y * m_d)));
}

// ---------------------------------------------------------------------------------------------
TPaintBox::TPaintBox(QWidget* parent) : QWidget(parent), m_canvas(this) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    setCursor(Qt::CrossCursor);
}

bool TPaintBox::EnsureImage() {
    // On a HiDPI screen the image has the screen's pixels (a whole number of them per logical
    // pixel), so the drawing is as sharp as the text beside it.
    const int d = std::max(1, int(std::lround(devicePixelRatioF())));
    const QSize velikost = size().expandedTo(QSize(1, 1)) * d;
    if (!m_image.isNull() && m_image.size() == velikost) return false;
    m_image = QImage(velikost, QImage::Format_RGB32);
    m_image.setDevicePixelRatio(d);
    m_image.fill(ToQColor(clBtnFace));
    m_canvas.SetImage(&m_image);
    return true;
}

void TPaintBox::SetZrcadleni(bool z) {
    if (m_zrcadleni == z) return;
    m_zrcadleni = z;
    update();
}

void TPaintBox::RunPaint() {
    EnsureImage();
    Application->Dispatch(OnPaint);
    update();
}

void TPaintBox::paintEvent(QPaintEvent* e) {
    m_canvas.Shown();
    // Moved to a screen of another pixel ratio: drawn anew at its resolution.
    if (m_image.isNull() || EnsureImage()) RunPaint();
    QPainter p(this);
    const int d = m_canvas.Skala();
    QRect r = e->rect();
    if (m_zrcadleni) {
        // The region asked for comes from the mirrored place of the image.
        p.translate(width(), 0);
        p.scale(-1, 1);
        r = QRect(width() - r.x() - r.width(), r.y(), r.width(), r.height());
    }
    p.drawImage(QRectF(r), m_image, QRectF(r.x() * d, r.y() * d, r.width() * d, r.height() * d));
}

void TPaintBox::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    if (isVisible()) RunPaint();
}

void TPaintBox::wheelEvent(QWheelEvent* e) {
    if (!OnMouseWheel) return QWidget::wheelEvent(e);
    QPoint d = e->angleDelta();
    // Shift turns a vertical wheel sideways on some systems: take whichever axis moved.
    const double kroky = (d.y() != 0 ? d.y() : d.x()) / 120.0;
    const Qt::KeyboardModifiers klavesy = e->modifiers();
    e->accept();
    Application->Dispatch([this, kroky, klavesy] { OnMouseWheel(kroky, klavesy); });
}

void TPaintBox::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    if (EnsureImage()) RunPaint();
}

static TShiftState ShiftOf(const QMouseEvent* e) {
    TShiftState s = 0;
    if (e->modifiers() & Qt::ShiftModifier) s |= ssShift;
    if (e->modifiers() & Qt::AltModifier) s |= ssAlt;
    if (e->modifiers() & Qt::ControlModifier) s |= ssCtrl;
    if (e->buttons() & Qt::LeftButton) s |= ssLeft;
    if (e->buttons() & Qt::RightButton) s |= ssRight;
    if (e->buttons() & Qt::MiddleButton) s |= ssMiddle;
    return s;
}

static bool ButtonOf(Qt::MouseButton b, TMouseButton& out) {
    switch (b) {
    case Qt::LeftButton:
        out = mbLeft;
        return true;
    case Qt::RightButton:
        out = mbRight;
        return true;
    case Qt::MiddleButton:
        out = mbMiddle;
        return true;
    default:
        return false;
    }
}

void TPaintBox::mousePressEvent(QMouseEvent* e) {
    TMouseButton b;
    const QPoint p(MysX(e->position().toPoint().x()), e->position().toPoint().y());
    if (ButtonOf(e->button(), b) && OnMouseDown)
        Application->Dispatch([&] { OnMouseDown(b, ShiftOf(e), p.x(), p.y()); });
}

void TPaintBox::mouseMoveEvent(QMouseEvent* e) {
    const QPoint p(MysX(e->position().toPoint().x()), e->position().toPoint().y());
    if (OnMouseMove) Application->Dispatch([&] { OnMouseMove(ShiftOf(e), p.x(), p.y()); });
}

void TPaintBox::mouseReleaseEvent(QMouseEvent* e) {
    TMouseButton b;
    const QPoint p(MysX(e->position().toPoint().x()), e->position().toPoint().y());
    if (ButtonOf(e->button(), b) && OnMouseUp)
        Application->Dispatch([&] { OnMouseUp(b, ShiftOf(e), p.x(), p.y()); });
}
