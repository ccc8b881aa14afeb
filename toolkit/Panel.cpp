#include "Panel.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace {
// Highlight and shadow of the bevels; fixed, like the drawing area's background.
constexpr TColor kSvetla = clWhite;
constexpr TColor kStin = clGray;

class PanelAccessible : public QAccessibleWidget {
public:
    explicit PanelAccessible(TPanel* p) : QAccessibleWidget(p, QAccessible::Pane) {}
    TPanel* Panel() const { return static_cast<TPanel*>(widget()); }
    QAccessible::Role role() const override {
        return Panel()->TabStop() ? QAccessible::Button : QAccessible::Pane;
    }
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        if (Panel()->TabStop()) {
            s.checkable = true;
            s.checked = Panel()->BevelOuter() == bvLowered;
        }
        return s;
    }
    QStringList actionNames() const override {
        QStringList names = QAccessibleWidget::actionNames();
        if (Panel()->TabStop()) names << pressAction();
        return names;
    }
    void doAction(const QString& action) override {
        if (action == pressAction() && Panel()->TabStop()) {
            TPanel* p = Panel();
            Application->Dispatch([p] { p->Click(); });
            return;
        }
        QAccessibleWidget::doAction(action);
    }
};

QAccessibleInterface* PanelFactory(const QString&, QObject* object) {
    if (auto* p = dynamic_cast<TPanel*>(object)) return new PanelAccessible(p);
    return nullptr;
}
} // namespace

TPanel::TPanel(QWidget* parent) : QFrame(parent) {
    static const bool installed = [] {
        QAccessible::installFactory(PanelFactory);
        return true;
    }();
    (void)installed;
    setFocusPolicy(Qt::NoFocus);
}

void TPanel::SetColor(TColor c) {
    m_color = c;
    update();
}

void TPanel::SetBevelOuter(TBevelCut b) {
    if (b == m_bevelOuter) return;
    m_bevelOuter = b;
    update();
    if (TabStop()) {
        QAccessible::State changed;
        changed.checked = true;
        QAccessibleStateChangeEvent ev(this, changed);
        QAccessible::updateAccessibility(&ev);
    }
}

void TPanel::SetBevelWidth(int w) {
    m_bevelWidth = std::max(w, 0);
    update();
}

void TPanel::SetTabStop(bool on) {
    setFocusPolicy(on ? Qt::StrongFocus : Qt::NoFocus);
}

void TPanel::Click() {
    if (OnClick) OnClick();
}

void TPanel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QRect r = rect();
    p.fillRect(r, ToQColor(m_color));
    if (m_bevelOuter != bvNone) {
        // Each ring of the bevel: light top and left, dark bottom and right when raised.
        const QColor horni = ToQColor(m_bevelOuter == bvRaised ? kSvetla : kStin);
        const QColor dolni = ToQColor(m_bevelOuter == bvRaised ? kStin : kSvetla);
        for (int i = 0; i < m_bevelWidth && 2 * i < std::min(r.width(), r.height()); ++i) {
            const QRect k = r.adjusted(i, i, -i, -i);
            p.fillRect(QRect(k.left(), k.top(), k.width(), 1), horni);
            p.fillRect(QRect(k.left(), k.top(), 1, k.height()), horni);
            p.fillRect(QRect(k.left() + 1, k.bottom(), k.width() - 1, 1), dolni);
            p.fillRect(QRect(k.right(), k.top() + 1, 1, k.height() - 1), dolni);
        }
    }
    if (hasFocus()) {
        // A dotted ring inside the bevel shows where the keyboard is.
        const int d = m_bevelWidth + 1;
        p.setPen(QPen(Qt::black, 1, Qt::DotLine));
        p.drawRect(r.adjusted(d, d, -d - 1, -d - 1));
    }
}

void TPanel::mousePressEvent(QMouseEvent* e) {
    m_pressed = e->button() == Qt::LeftButton;
    QFrame::mousePressEvent(e);
}

void TPanel::mouseReleaseEvent(QMouseEvent* e) {
    // A click: pressed and released over the panel with the left button.
    const bool click = m_pressed && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint());
    m_pressed = false;
    if (click) Application->Dispatch([this] { Click(); });
    QFrame::mouseReleaseEvent(e);
}

void TPanel::keyPressEvent(QKeyEvent* e) {
    if (TabStop() && (e->key() == Qt::Key_Space || e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)) {
        Application->Dispatch([this] { Click(); });
        return;
    }
    QFrame::keyPressEvent(e);
}
