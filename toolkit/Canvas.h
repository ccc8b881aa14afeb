// Immediate drawing with the classic pixel rules: a line does not draw its end point, a rectangle's
// and an ellipse's right and bottom edges are exclusive, a hatch brush leaves its gaps untouched,
// a focus rectangle is an exclusive-or outline. Over an image the canvas writes the pixels itself
// (exact and fast); over a painter (owner-drawn list and grid items) it uses the painter.
#pragma once

#include "Platform.h"

#include <QFont>
#include <QImage>
#include <QRect>
#include <QWidget>

#include <algorithm>
#include <cmath>

class QPainter;
class QPen;

enum TPenStyle { psSolid, psDot };
enum TBrushStyle { bsSolid, bsClear, bsFDiagonal };

struct TPen {
    TColor Color = clBlack;
    TPenStyle Style = psSolid;
    int Width = 1;
};
struct TBrush {
    TColor Color = clWhite;
    TBrushStyle Style = bsSolid;
};
struct TFontSpec {
    TColor Color = clBlack;
    bool Bold = false;
};

class TCanvas {
public:
    explicit TCanvas(QWidget* owner = nullptr) : m_owner(owner) {}
    // An image whose device pixel ratio is above 1 (a HiDPI screen) is drawn at its resolution:
    // every coordinate stays in logical pixels and the classic rules hold in them (a line's pixel
    // is a d x d block), while an ellipse's edge follows the device's pixels, so circles are as
    // sharp as the screen.
    void SetImage(QImage* image) {
        m_image = image;
        m_bulkBits = nullptr;
        m_d = image && !image->isNull() ? std::max(1, int(std::lround(image->devicePixelRatio()))) : 1;
    }
    // Device pixels per logical pixel of the image (1 on an ordinary screen).
    int Skala() const { return m_d; }
    void SetPainter(QPainter* painter) { m_painter = painter; }
    QPainter* Painter() const { return m_painter; }
    QImage* Image() const { return m_image; }

    TPen Pen;
    TBrush Brush;
    TFontSpec Font;

    // Outline in the pen, interior in the brush; covers left..right-1, top..bottom-1.
    void Rectangle(int left, int top, int right, int bottom);
    // The brush alone over left..right-1, top..bottom-1.
    void FillRect(const QRect& r);
    void MoveTo(int x, int y);
    // Draws from the pen position towards (x, y), without the end point, and moves there.
    void LineTo(int x, int y);
    // MoveTo(x0, y0) then LineTo(x1, y1). Inside a TBulk scope a line in the solid pen goes straight
    // to the pixels: paints draw tens of thousands of such lines (crosses, the travel path).
    void Line(int x0, int y0, int x1, int y1) {
        if (m_bulkBits && Pen.Style == psSolid) {
            if (x0 == x1 || y0 == y1)
                BulkLine(x0, y0, x1, y1);
            else
                SikmaCara(x0, y0, x1, y1, ToPixel(Pen.Color), m_bulkBits, m_bulkStride, m_bulkWidth,
                          m_bulkHeight);
            m_penPos = QPoint(x1, y1);
            return;
        }
        MoveTo(x0, y0);
        LineTo(x1, y1);
    }
    // A cross of arm k about (X, Y): Line(X, Y - k, X, Y + k + 1) then Line(X - k, Y, X + k + 1, Y).
    // Inside a TBulk scope a cross that lies wholly in the image is written at once, its colour
    // converted once: a paint draws one per hole.
    void Kriz(int X, int Y, int k) {
        if (m_bulkBits && Pen.Style == psSolid && k >= 0 && X >= k && Y >= k && X < m_bulkWidth - k &&
            Y < m_bulkHeight - k) {
            const std::uint32_t px = ToPixel(Pen.Color);
            std::uint32_t* p = m_bulkBits + m_bulkStride * (Y - k) + X;
            for (int i = 0; i <= 2 * k; ++i, p += m_bulkStride)
                *p = px;
            std::uint32_t* const line = m_bulkBits + m_bulkStride * Y + (X - k);
            for (int i = 0; i <= 2 * k; ++i)
                line[i] = px;
            m_penPos = QPoint(X + k + 1, Y);
            return;
        }
        Line(X, Y - k, X, Y + k + 1);
        Line(X - k, Y, X + k + 1, Y);
    }
    // Crosses of arm k, one for each point that dalsi(X, Y, colour) gives until it returns false:
    // each as Kriz with the pen in its colour, and the pen left in the last one's colour. Inside a
    // TBulk scope a cross wholly in the image costs a few stores, its colour converted only when
    // it differs from the one before; a paint draws one per hole.
    template <class Dalsi> void Krize(int k, Dalsi&& dalsi) {
        int X, Y;
        TColor barva;
        if (!(m_bulkBits && Pen.Style == psSolid && k >= 0)) {
            while (dalsi(X, Y, barva)) {
                Pen.Color = barva;
                Kriz(X, Y, k);
            }
            return;
        }
        const qsizetype stride = m_bulkStride;
        const int maxX = m_bulkWidth - k, maxY = m_bulkHeight - k;
        TColor posledni = Pen.Color;
        std::uint32_t px = ToPixel(posledni);
        bool kresleno = false;
        while (dalsi(X, Y, barva)) {
            if (barva != posledni) {
                posledni = barva;
                px = ToPixel(barva);
            }
            if (X >= k && Y >= k && X < maxX && Y < maxY) {
                std::uint32_t* const stred = m_bulkBits + stride * Y + X;
                for (int i = -k; i <= k; ++i)
                    stred[stride * i] = px;
                for (int i = -k; i <= k; ++i)
                    stred[i] = px;
                kresleno = true;
            } else {
                Pen.Color = barva;
                Kriz(X, Y, k);
                kresleno = false;
            }
        }
        Pen.Color = posledni;
        if (kresleno) m_penPos = QPoint(X + k + 1, Y);
    }
    // The pixels of a solid line from (x0, y0) towards (x1, y1), without the end point, clipped to a
    // w x h image of the given stride (in pixels). With n = the larger of |dx| and |dy|, step t of
    // 0..n-1 advances the major axis by t and the minor one by round(t * minor / n), halves away
    // from the start; only the steps inside the image are visited, so a line of any length costs
    // no more than its visible part.
    // With d above 1 the image is d times larger than w x h and each pixel of the line is a d x d
    // block of it.
    static void SikmaCara(int x0, int y0, int x1, int y1, std::uint32_t px, std::uint32_t* bits,
                          qsizetype stride, int w, int h, int d = 1);
    // While a TBulk lives, the canvas holds the image's pixels and size instead of asking the image
    // for them on every line, and the update is scheduled once. The image must not be copied,
    // replaced or resized meanwhile (a paint routine's loop does none of that).
    class TBulk {
    public:
        explicit TBulk(TCanvas& canvas);
        ~TBulk();
        TBulk(const TBulk&) = delete;
        TBulk& operator=(const TBulk&) = delete;

    private:
        TCanvas& m_canvas;
        bool m_opened = false;
    };
    // The ellipse inscribed in left..right-1, top..bottom-1: outline in the pen, interior by the brush.
    void Ellipse(int left, int top, int right, int bottom);
    void TextOut(int x, int y, const QString& text);
    int TextWidth(const QString& text) const;
    // Inverts every other pixel of the outline of left..right-1, top..bottom-1; drawing the same
    // rectangle twice restores the picture.
    void DrawFocusRect(int left, int top, int right, int bottom);
    TColor Pixel(int x, int y) const;
    QPoint PenPos() const { return m_penPos; }
    // The owner has shown the image: the next change schedules an update again.
    void Shown() { m_updatePending = false; }

private:
    void Changed();
    // The image's size in logical pixels.
    int LogSirka() const { return m_image->width() / m_d; }
    int LogVyska() const { return m_image->height() / m_d; }
    // Logical pixel (x, y), inside the image, as its d x d block.
    void Blok(int x, int y, std::uint32_t px);
    // Device pixels x0..x1 of device row y, clipped; and the hatch's pixels among them.
    void SpanZarizeni(int y, int x0, int x1, std::uint32_t px);
    void HatchZarizeni(int y, int x0, int x1, std::uint32_t px);
    // An ellipse at the device's resolution (m_d above 1): its outline m_d device pixels wide.
    void EllipseZarizeni(int left, int top, int right, int bottom);
    void Plot(int x, int y, std::uint32_t px);
    void Span(int y, int x0, int x1, std::uint32_t px); // x0..x1 inclusive, clipped
    void HatchSpan(int y, int x0, int x1, std::uint32_t px);
    void InteriorSpan(int y, int x0, int x1);
    QFont MakeFont() const;
    // Through a painter: the pen, cosmetic and Pen.Width device units wide; an ellipse's hatch.
    QPen PainterPen() const;
    void PainterHatch(const QRectF& box);

    // What LineTo draws from (x0, y0) to (x1, y1) with the solid pen when the line is horizontal or
    // vertical: every pixel but the end point, clipped to the image.
    void BulkLine(int x0, int y0, int x1, int y1) {
        const std::uint32_t px = ToPixel(Pen.Color);
        if (y0 == y1 && x0 != x1) {
            if (y0 < 0 || y0 >= m_bulkHeight) return;
            int a = x1 > x0 ? x0 : x1 + 1, b = x1 > x0 ? x1 - 1 : x0;
            a = std::max(a, 0);
            b = std::min(b, m_bulkWidth - 1);
            std::uint32_t* const line = m_bulkBits + m_bulkStride * y0;
            for (int x = a; x <= b; ++x)
                line[x] = px;
        } else if (x0 == x1 && y0 != y1) {
            if (x0 < 0 || x0 >= m_bulkWidth) return;
            int a = y1 > y0 ? y0 : y1 + 1, b = y1 > y0 ? y1 - 1 : y0;
            a = std::max(a, 0);
            b = std::min(b, m_bulkHeight - 1);
            std::uint32_t* p = m_bulkBits + m_bulkStride * a + x0;
            for (int y = a; y <= b; ++y, p += m_bulkStride)
                *p = px;
        }
        // A line from a point to itself draws nothing.
    }

    QWidget* m_owner;
    QImage* m_image = nullptr;
    QPainter* m_painter = nullptr;
    QPoint m_penPos;
    // The image's pixels while a TBulk is open, else null.
    std::uint32_t* m_bulkBits = nullptr;
    qsizetype m_bulkStride = 0; // in pixels
    int m_bulkWidth = 0, m_bulkHeight = 0;
    bool m_updatePending = false;
    int m_d = 1;
};

enum TShiftFlag { ssShift = 1, ssAlt = 2, ssCtrl = 4, ssLeft = 8, ssRight = 16, ssMiddle = 32 };
using TShiftState = int;

// The drawing area: a persistent image the size of the widget. The canvas draws into it at once and
// schedules a widget update; showing and resizing run OnPaint, which redraws the image.
class TPaintBox : public QWidget {
public:
    explicit TPaintBox(QWidget* parent = nullptr);
    TCanvas& Canvas() { return m_canvas; }
    const QImage& Image() const { return m_image; }
    int Width() const { return width(); }
    int Height() const { return height(); }
    // Makes the image match the widget's size; true when it was (re)made.
    bool EnsureImage();
    // Shown mirrored left to right, as from below the board: the image and everything drawn into
    // it stay as they are, the screen shows them mirrored and the mouse's x is mirrored back, so
    // every tool works on the drawing's own pixels.
    void SetZrcadleni(bool z);
    bool Zrcadleni() const { return m_zrcadleni; }

    std::function<void()> OnPaint;
    std::function<void(TMouseButton, TShiftState, int x, int y)> OnMouseDown;
    std::function<void(TShiftState, int x, int y)> OnMouseMove;
    std::function<void(TMouseButton, TShiftState, int x, int y)> OnMouseUp;
    // The wheel turned by `kroky` notches (positive away from the user), with the keys held.
    std::function<void(double kroky, Qt::KeyboardModifiers klavesy)> OnMouseWheel;

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    void RunPaint();
    QImage m_image;
    TCanvas m_canvas;
    bool m_zrcadleni = false;
    int MysX(int x) const { return m_zrcadleni ? width() - 1 - x : x; }
};
