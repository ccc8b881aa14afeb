#include "Canvas.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <vector>

void TCanvas::Changed() {
    if (m_owner && !m_updatePending) {
        m_updatePending = true;
        m_owner->update();
    }
}

void TCanvas::Plot(int x, int y, std::uint32_t px) {
    if (x < 0 || y < 0 || x >= m_image->width() || y >= m_image->height()) return;
    reinterpret_cast<std::uint32_t*>(m_image->scanLine(y))[x] = px;
}

void TCanvas::Span(int y, int x0, int x1, std::uint32_t px) {
    if (y < 0 || y >= m_image->height()) return;
    x0 = std::max(x0, 0);
    x1 = std::min(x1, m_image->width() - 1);
    if (x0 > x1) return;
    std::uint32_t* line = reinterpret_cast<std::uint32_t*>(m_image->scanLine(y));
    std::fill(line + x0, line + x1 + 1, px);
}

// Forward-diagonal hatch: 45-degree lines falling from left to right ("\") every 8 pixels, fixed
// to the image's origin; the pixels between the lines keep what was there.
void TCanvas::HatchSpan(int y, int x0, int x1, std::uint32_t px) {
    if (y < 0 || y >= m_image->height()) return;
    x0 = std::max(x0, 0);
    x1 = std::min(x1, m_image->width() - 1);
    std::uint32_t* line = reinterpret_cast<std::uint32_t*>(m_image->scanLine(y));
    for (int x = x0; x <= x1; ++x)
        if (((x - y) & 7) == 0) line[x] = px;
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
        QPen pen(ToQColor(Pen.Color));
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
    // Horizontal and vertical lines (axes, crosses) in bulk; the rest by Bresenham.
    if (!dotted && from.y() == y && from.x() != x) {
        if (x > from.x())
            Span(y, from.x(), x - 1, px);
        else
            Span(y, x + 1, from.x(), px);
        Changed();
        return;
    }
    if (!dotted && from.x() == x && from.y() != y) {
        // from.y() up to y, without y itself, clipped to the image.
        const int h = m_image->height();
        int y0 = y > from.y() ? from.y() : y + 1, y1 = y > from.y() ? y - 1 : from.y();
        y0 = std::max(y0, 0);
        y1 = std::min(y1, h - 1);
        if (x >= 0 && x < m_image->width() && y0 <= y1) {
            uchar* const bits = m_image->bits();
            const qsizetype stride = m_image->bytesPerLine();
            for (int yy = y0; yy <= y1; ++yy)
                reinterpret_cast<std::uint32_t*>(bits + stride * yy)[x] = px;
        }
        Changed();
        return;
    }
    int x0 = from.x(), y0 = from.y();
    const int dx = std::abs(x - x0), sx = x0 < x ? 1 : -1;
    const int dy = -std::abs(y - y0), sy = y0 < y ? 1 : -1;
    int err = dx + dy;
    const int w = m_image->width(), h = m_image->height();
    // One detach for the whole line, not one per pixel.
    uchar* const bits = m_image->bits();
    const qsizetype stride = m_image->bytesPerLine();
    for (long i = 0; x0 != x || y0 != y; ++i) {
        if ((!dotted || (i & 1) == 0) && x0 >= 0 && y0 >= 0 && x0 < w && y0 < h)
            reinterpret_cast<std::uint32_t*>(bits + stride * y0)[x0] = px;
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

TCanvas::TBulk::TBulk(TCanvas& canvas) : m_canvas(canvas) {
    // Nested scopes share the outer one's state.
    if (canvas.m_bulkBits || canvas.m_painter || !canvas.m_image || canvas.m_image->isNull()) return;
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
        QPen pen(ToQColor(Pen.Color));
        m_painter->setPen(pen);
        m_painter->setBrush(Brush.Style == bsClear   ? QBrush(Qt::NoBrush)
                            : Brush.Style == bsSolid ? QBrush(ToQColor(Brush.Color))
                                                     : QBrush(ToQColor(Brush.Color), Qt::FDiagPattern));
        m_painter->drawEllipse(QRect(left, top, right - left - 1, bottom - top - 1));
        return;
    }
    if (!m_image || right <= left || bottom <= top) return;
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
    const int w = m_image->width(), h = m_image->height();
    auto flip = [&](int x, int y) {
        if (((x + y) & 1) != 0 || x < 0 || y < 0 || x >= w || y >= h) return;
        reinterpret_cast<std::uint32_t*>(m_image->scanLine(y))[x] ^= 0x00ffffffu;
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
    if (!m_image || x < 0 || y < 0 || x >= m_image->width() || y >= m_image->height()) return clBlack;
    return FromQColor(QColor::fromRgb(m_image->pixel(x, y)));
}

// ---------------------------------------------------------------------------------------------
TPaintBox::TPaintBox(QWidget* parent) : QWidget(parent), m_canvas(this) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    setCursor(Qt::CrossCursor);
}

bool TPaintBox::EnsureImage() {
    if (!m_image.isNull() && m_image.size() == size()) return false;
    m_image = QImage(size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    m_image.fill(ToQColor(clBtnFace));
    m_canvas.SetImage(&m_image);
    return true;
}

void TPaintBox::RunPaint() {
    EnsureImage();
    Application->Dispatch(OnPaint);
    update();
}

void TPaintBox::paintEvent(QPaintEvent* e) {
    m_canvas.Shown();
    if (m_image.isNull()) RunPaint();
    QPainter p(this);
    p.drawImage(e->rect().topLeft(), m_image, e->rect());
}

void TPaintBox::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    if (isVisible()) RunPaint();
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
    const QPoint p = e->position().toPoint();
    if (ButtonOf(e->button(), b) && OnMouseDown)
        Application->Dispatch([&] { OnMouseDown(b, ShiftOf(e), p.x(), p.y()); });
}

void TPaintBox::mouseMoveEvent(QMouseEvent* e) {
    const QPoint p = e->position().toPoint();
    if (OnMouseMove) Application->Dispatch([&] { OnMouseMove(ShiftOf(e), p.x(), p.y()); });
}

void TPaintBox::mouseReleaseEvent(QMouseEvent* e) {
    TMouseButton b;
    const QPoint p = e->position().toPoint();
    if (ButtonOf(e->button(), b) && OnMouseUp)
        Application->Dispatch([&] { OnMouseUp(b, ShiftOf(e), p.x(), p.y()); });
}
