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

class QPainter;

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
    void SetImage(QImage* image) { m_image = image; }
    void SetPainter(QPainter* painter) { m_painter = painter; }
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
    void Plot(int x, int y, std::uint32_t px);
    void Span(int y, int x0, int x1, std::uint32_t px); // x0..x1 inclusive, clipped
    void HatchSpan(int y, int x0, int x1, std::uint32_t px);
    void InteriorSpan(int y, int x0, int x1);
    QFont MakeFont() const;

    QWidget* m_owner;
    QImage* m_image = nullptr;
    QPainter* m_painter = nullptr;
    QPoint m_penPos;
    bool m_updatePending = false;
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

    std::function<void()> OnPaint;
    std::function<void(TMouseButton, TShiftState, int x, int y)> OnMouseDown;
    std::function<void(TShiftState, int x, int y)> OnMouseMove;
    std::function<void(TMouseButton, TShiftState, int x, int y)> OnMouseUp;

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    void RunPaint();
    QImage m_image;
    TCanvas m_canvas;
};
