// Forms and the simple controls. Each control keeps the values the behaviour relies on (ranges that
// clamp, change events only on a real change and only while attached) and pushes them to Qt.
#pragma once

#include "Platform.h"

#include <QAction>
#include <QActionGroup>
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QSlider>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QWidget>

#include <functional>
#include <vector>

class QEventLoop;
class TCanvas;
class TFocusOverlay;

using TNotifyEvent = std::function<void()>;

enum TAnchor : int {
    akLeft = 1,
    akTop = 2,
    akRight = 4,
    akBottom = 8,
    akHorniPolovina = 16,
    akDolniPolovina = 32
};
// Two controls stacked in a column share the height the form gains: the upper one
// (akHorniPolovina) grows by half of it, the lower one (akDolniPolovina) moves down by that half
// and grows by the rest.
constexpr int akAll = akLeft | akTop | akRight | akBottom;

// ---------------------------------------------------------------------------------------------
// A window. Controls are placed on its client area at design coordinates and follow the anchored
// edges when the window is resized.
class TForm : public QWidget {
public:
    explicit TForm(QWidget* parent = nullptr);
    ~TForm() override;

    QWidget* Client() const { return m_client; }
    QMenuBar* Menu(); // created on first use, above the client area
    bool HasMenu() const { return m_menu != nullptr; }
    void SetClientSize(int w, int h);
    // The smallest client area the user can make the window.
    void SetMinClientSize(int w, int h);
    void Place(QWidget* w, int left, int top, int width, int height, int anchors = akLeft | akTop);

    void SetCaption(const QString& c) { setWindowTitle(c); }
    QString Caption() const { return windowTitle(); }
    void Show();
    void Close();
    bool Visible() const { return isVisible(); }
    // Modal showing; through the dialog seam when scripted.
    int ShowModal();
    int ModalResult() const { return m_modalResult; }
    void SetModalResult(int r);
    bool Modal() const { return m_modal; }
    // Centres the window on another window, or on the screen when there is none.
    void CentreOn(QWidget* other);

    // The form's own canvas, over all of its client area (focus rectangles of a drag).
    TCanvas& Canvas();

    TNotifyEvent OnShow, OnClose, OnDeactivate;
    // Once per showing, when the window is on the screen (after OnShow, once the showing has
    // returned to the event loop): a handler that fills the window while the user watches.
    TNotifyEvent OnActivate;
    // Asked before a close by the title bar or Close(); false keeps the window open. Runs through
    // the dispatch point: an exception in it also keeps the window open.
    std::function<bool()> OnCloseQuery;

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void changeEvent(QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    struct Anchored {
        QWidget* w;
        QRect design;
        int anchors;
    };
    void LayoutAnchored();

    QWidget* m_client = nullptr;
    QMenuBar* m_menu = nullptr;
    QSize m_designClient;
    std::vector<Anchored> m_anchored;
    int m_modalResult = mrNone;
    bool m_modal = false;
    QEventLoop* m_loop = nullptr;
    TFocusOverlay* m_overlay = nullptr;
    bool m_vlastniZavreni = false; // Close() of the program itself, not a request from outside
};

// ---------------------------------------------------------------------------------------------
// Min/Max/Position with clamping; a Min above Max (or Max below Min) is refused.
struct TRange {
    int Min = 0, Max = 0, Position = 0;
    bool SetMin(int v);
    bool SetMax(int v);
    void SetPosition(int v) { Position = v < Min ? Min : v > Max ? Max : v; }
};

// A scroll bar or track bar with our own Min/Max/Position: the values clamp as TRange says, Qt
// only shows them, and OnChange fires on a real change of Position while it is attached (also
// when the user moves the control).
template <class QtSlider> class TRangeSlider : public QtSlider {
public:
    explicit TRangeSlider(Qt::Orientation o, QWidget* parent = nullptr) : QtSlider(o, parent) {
        QtSlider::setRange(0, 0);
        QObject::connect(this, &QAbstractSlider::valueChanged, this, [this](int v) {
            if (m_pushing) return;
            Application->Dispatch([this, v] { SetPosition(v); });
        });
    }
    int Min() const { return m_r.Min; }
    int Max() const { return m_r.Max; }
    int Position() const { return m_r.Position; }
    void SetMin(int v) {
        const int old = m_r.Position;
        if (m_r.SetMin(v)) Apply(old);
    }
    void SetMax(int v) {
        const int old = m_r.Position;
        if (m_r.SetMax(v)) Apply(old);
    }
    void SetPosition(int v) {
        const int old = m_r.Position;
        m_r.SetPosition(v);
        Apply(old);
    }
    TNotifyEvent OnChange;

private:
    void Apply(int oldPosition) {
        m_pushing = true;
        QtSlider::setRange(m_r.Min, m_r.Max);
        QtSlider::setValue(m_r.Position);
        m_pushing = false;
        if (m_r.Position != oldPosition && OnChange) OnChange();
    }
    TRange m_r;
    bool m_pushing = false;
};

class TScrollBar : public TRangeSlider<QScrollBar> {
public:
    explicit TScrollBar(Qt::Orientation o, QWidget* parent = nullptr) : TRangeSlider(o, parent) {
        setPageStep(0);
    }
    void SetSmallChange(int v) { setSingleStep(v); }
    void SetLargeChange(int v) { setPageStep(v); }
};

class TTrackBar : public TRangeSlider<QSlider> {
public:
    explicit TTrackBar(Qt::Orientation o, QWidget* parent = nullptr) : TRangeSlider(o, parent) {
        // The minimum stands at the top of a vertical bar.
        setInvertedAppearance(o == Qt::Vertical);
        setInvertedControls(o == Qt::Vertical);
    }
    void SetFrequency(int v) { setTickInterval(v); }
};

// A progress bar filled in blue in proportion to Progress within 0..MaxValue, with the percentage.
class TGauge : public QWidget {
public:
    explicit TGauge(QWidget* parent = nullptr);
    int MaxValue() const { return m_r.Max; }
    int Progress() const { return m_r.Position; }
    void SetMaxValue(int v);
    void SetProgress(int v);
    int PercentDone() const;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    struct Obraz {
        int procent, vyplneno;
    };
    Obraz Nakresleno() const { return {PercentDone(), Vyplneno()}; }
    int Vyplneno() const; // the width of the filled part in pixels
    void Zmeneno(const Obraz& pred);
    TRange m_r{0, 100, 0};
};

class TTimer : public QObject {
public:
    explicit TTimer(QObject* parent = nullptr);
    bool Enabled() const { return m_enabled; }
    void SetEnabled(bool on);
    int Interval() const { return m_timer.interval(); }
    void SetInterval(int ms);
    TNotifyEvent OnTimer;

private:
    QTimer m_timer;
    bool m_enabled = true;
};

class TLabel : public QLabel {
public:
    explicit TLabel(const QString& caption = {}, QWidget* parent = nullptr);
    void SetCaption(const QString& c) { setText(c); }
    QString Caption() const { return text(); }
};
using TStaticText = TLabel;

// A warning line in red above a result, hidden until it has something to say: both share the
// result's place, which the result takes whole while the line is hidden. `varovani` receives the
// line (named `jmeno`); the container returned is what the form places.
QWidget* VarovaniNadVysledkem(TLabel*& varovani, const QString& jmeno, QWidget* vysledek);

// A one-line edit box; its text is what the user typed or the program set.
class TEdit : public QLineEdit {
public:
    explicit TEdit(const QString& text = {}, QWidget* parent = nullptr) : QLineEdit(text, parent) {}
    QString Text() const { return text(); }
    void SetText(const QString& t) { setText(t); }
};

// A check box; Checked is what the user ticked or the program set.
class TCheckBox : public QCheckBox {
public:
    explicit TCheckBox(const QString& caption = {}, QWidget* parent = nullptr) : QCheckBox(caption, parent) {}
    bool Checked() const { return isChecked(); }
    void SetChecked(bool c) { setChecked(c); }
};

class TBevel : public QFrame {
public:
    explicit TBevel(QWidget* parent = nullptr);
};

// A push button; a nonzero ModalResult closes its form with that result.
class TBitBtn : public QPushButton {
public:
    TBitBtn(const QString& caption, TForm* owner, int modalResult = mrNone);
    void Click();
    TNotifyEvent OnClick;

private:
    TForm* m_owner;
    int m_modalResult;
};

class TStatusBar : public QFrame {
public:
    TStatusBar(int panels, int panelWidth, QWidget* parent = nullptr);
    QString PanelText(int i) const;
    void SetPanelText(int i, const QString& t);
    QLabel* Panel(int i) const { return m_panels.at(std::size_t(i)); }
    // The panel takes all the width the shown panels leave, rather than its fixed width.
    void StretchPanel(int i);

private:
    std::vector<QLabel*> m_panels;
};

// ---------------------------------------------------------------------------------------------
enum TToolButtonStyle { tbsButton, tbsCheck };

// A toolbar button: push, toggle (stays down) or grouped toggle (the group releases one another;
// clicking the button that is down keeps it down).
class TToolButton : public QToolButton {
public:
    TToolButton(TToolButtonStyle style, bool grouped, QWidget* parent = nullptr);
    bool Down() const { return m_down; }
    void SetDown(bool d);
    void SetHint(const QString& h);
    // Joins a group of grouped toggles (all members share one list).
    void JoinGroup(std::vector<TToolButton*>* group);
    void Click(); // as a user's click: toggles as the style says, then runs OnClick
    TNotifyEvent OnClick;

private:
    void ApplyDown();
    TToolButtonStyle m_style;
    bool m_grouped;
    bool m_down = false;
    std::vector<TToolButton*>* m_group = nullptr;
};

class TToolBar : public QToolBar {
public:
    explicit TToolBar(QWidget* parent = nullptr);
    TToolButton* AddButton(const QString& name, TToolButtonStyle style, bool grouped, const QString& hint,
                           const QIcon& icon);
    void AddSeparator(int width);
};

// A menu item: OnClick runs through the dispatch point; check marks are set by the handlers.
class TMenuItem : public QAction {
public:
    TMenuItem(const QString& caption, QObject* parent);
    bool Checked() const { return isChecked(); }
    void SetChecked(bool c);
    void Click();
    TNotifyEvent OnClick;
};

// ---------------------------------------------------------------------------------------------
class TOpenDialog {
public:
    QString FileName;
    QString Filter; // "Description|*.ext|Description|*.*"
    QString Title;
    // Several files may be chosen at once; FileNames holds them all, FileName the first. Scripted,
    // the answer's file name gives them separated by line ends.
    bool Multi = false;
    QStringList FileNames;
    // Shows the dialog (through the seam when scripted); on a choice sets FileName and returns true.
    bool Execute(QWidget* parent = nullptr);
};

// The file dialog for a name to save under. The chosen name gets DefaultExt (without the point)
// when it has no extension of its own. The question whether to replace an existing file is the
// caller's, so that it is asked in Czech and through the seam.
class TSaveDialog {
public:
    QString FileName;
    QString Filter;
    QString Title;
    QString DefaultExt;
    // Shows the dialog (through the seam as "save" when scripted); on a choice sets FileName.
    bool Execute(QWidget* parent = nullptr);
};
