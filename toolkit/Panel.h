// A panel: a rectangle in its colour with an outer bevel, raised or lowered, of a given width.
// A panel that is a tab stop can be clicked from the keyboard (space or Enter), and a screen
// reader sees it as a button that is checked while its bevel is lowered.
#pragma once

#include "Controls.h"

#include <QFrame>

enum TBevelCut { bvNone, bvLowered, bvRaised };

class TPanel : public QFrame {
public:
    explicit TPanel(QWidget* parent = nullptr);

    TColor Color() const { return m_color; }
    void SetColor(TColor c);
    TBevelCut BevelOuter() const { return m_bevelOuter; }
    void SetBevelOuter(TBevelCut b);
    int BevelWidth() const { return m_bevelWidth; }
    void SetBevelWidth(int w);
    bool TabStop() const { return focusPolicy() != Qt::NoFocus; }
    void SetTabStop(bool on);
    // As a user's click: raises OnClick.
    void Click();

    TNotifyEvent OnClick;

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    TColor m_color = clBtnFace;
    TBevelCut m_bevelOuter = bvRaised;
    int m_bevelWidth = 1;
    bool m_pressed = false;
};
