#include "Controls.h"

#include "Canvas.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPainter>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>

// ---------------------------------------------------------------------------------------------
// The form's canvas: an overlay over the whole client area that lets mouse events through. Its
// image starts black; a focus rectangle inverts its pixels, and the overlay is composed onto the
// window with XOR, so black leaves the window as it is and an inverted pixel inverts it. Drawing
// the same rectangle twice therefore restores the screen, as with an exclusive-or outline.
class TFocusOverlay : public QWidget {
public:
    explicit TFocusOverlay(QWidget* parent) : QWidget(parent), m_canvas(this) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setAttribute(Qt::WA_TranslucentBackground);
        setFocusPolicy(Qt::NoFocus);
        Fit();
    }
    void Fit() {
        QWidget* p = parentWidget();
        setGeometry(0, 0, p->width(), p->height());
        if (m_image.size() != size()) {
            m_image = QImage(size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
            m_image.fill(Qt::black);
            m_canvas.SetImage(&m_image);
        }
        raise();
    }
    TCanvas& Canvas() {
        raise();
        return m_canvas;
    }

protected:
    void paintEvent(QPaintEvent* e) override {
        m_canvas.Shown();
        QPainter p(this);
        p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        p.drawImage(e->rect(), m_image, e->rect());
    }

private:
    QImage m_image;
    TCanvas m_canvas;
};

// ---------------------------------------------------------------------------------------------
// How assistive technologies see a form: a window (the main window, the one with a menu) or a
// dialog, named by its current caption, so that the name follows the caption (the open file's
// path in the main window's).
namespace {
class TFormAccessible : public QAccessibleWidget {
public:
    explicit TFormAccessible(TForm* form) : QAccessibleWidget(form, QAccessible::Dialog) {}
    // Asked each time: the interface may be made before the form has built its menu.
    QAccessible::Role role() const override {
        return static_cast<const TForm*>(widget())->HasMenu() ? QAccessible::Window : QAccessible::Dialog;
    }
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) return widget()->windowTitle();
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface* TovarnaPristupnosti(const QString&, QObject* o) {
    if (auto* form = dynamic_cast<TForm*>(o)) return new TFormAccessible(form);
    return nullptr;
}
} // namespace

TForm::TForm(QWidget* parent) : QWidget(parent, Qt::Window) {
    static const bool tovarna = (QAccessible::installFactory(TovarnaPristupnosti), true);
    (void)tovarna;
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_client = new QWidget(this);
    layout->addWidget(m_client, 1);
    m_client->installEventFilter(this);
}

TForm::~TForm() = default;

QMenuBar* TForm::Menu() {
    if (!m_menu) {
        m_menu = new QMenuBar(this);
        static_cast<QVBoxLayout*>(layout())->setMenuBar(m_menu);
    }
    return m_menu;
}

void TForm::SetClientSize(int w, int h) {
    m_designClient = QSize(w, h);
    m_client->setMinimumSize(0, 0);
    const int menuHeight = m_menu ? m_menu->sizeHint().height() : 0;
    resize(w, h + menuHeight);
    m_client->resize(w, h);
    LayoutAnchored();
}

void TForm::SetMinClientSize(int w, int h) {
    const int menuHeight = m_menu ? m_menu->sizeHint().height() : 0;
    setMinimumSize(w, h + menuHeight);
}

void TForm::Place(QWidget* w, int left, int top, int width, int height, int anchors) {
    w->setParent(m_client);
    w->setGeometry(left, top, width, height);
    m_anchored.push_back({w, QRect(left, top, width, height), anchors});
    if (m_overlay) m_overlay->raise();
}

void TForm::LayoutAnchored() {
    if (m_designClient.isEmpty()) return;
    const int dx = m_client->width() - m_designClient.width();
    const int dy = m_client->height() - m_designClient.height();
    for (const Anchored& a : m_anchored) {
        QRect r = a.design;
        if ((a.anchors & akRight) && (a.anchors & akLeft))
            r.setWidth(std::max(0, r.width() + dx));
        else if (a.anchors & akRight)
            r.moveLeft(r.left() + dx);
        if (a.anchors & akHorniPolovina) {
            r.setHeight(std::max(0, r.height() + dy / 2));
        } else if (a.anchors & akDolniPolovina) {
            r.moveTop(r.top() + dy / 2);
            r.setHeight(std::max(0, r.height() + dy - dy / 2));
        } else if ((a.anchors & akBottom) && (a.anchors & akTop))
            r.setHeight(std::max(0, r.height() + dy));
        else if (a.anchors & akBottom)
            r.moveTop(r.top() + dy);
        a.w->setGeometry(r);
    }
    if (m_overlay) m_overlay->Fit();
}

void TForm::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    layout()->activate();
    LayoutAnchored();
}

void TForm::Show() {
    show();
    raise();
    // A window shown again from the menu takes the keyboard, as a newly opened one does.
    activateWindow();
}

void TForm::Close() {
    // The program's own close (Konec, an OK button) belongs to the command that asks for it.
    const bool predtim = m_vlastniZavreni;
    m_vlastniZavreni = true;
    close();
    m_vlastniZavreni = predtim;
}

void TForm::SetModalResult(int r) {
    m_modalResult = r;
    // A scripted showing (no loop) ends when its answer has run; closing here would run OnClose twice.
    if (r != mrNone && m_modal && m_loop) m_loop->quit();
}

int TForm::ShowModal() {
    m_modalResult = mrNone;
    if (DialogSeam::Scripted()) {
        m_modal = true;
        DialogSeam::Answer a = DialogSeam::Take({QStringLiteral("modal"), Caption(), QString()}, mrCancel);
        Application->Dispatch(OnShow);
        Application->Dispatch(OnActivate);
        if (a.during) a.during();
        m_modal = false;
        Application->Dispatch(OnClose);
        return m_modalResult != mrNone ? m_modalResult : a.result;
    }
    QEventLoop loop;
    m_loop = &loop;
    m_modal = true;
    setWindowModality(Qt::ApplicationModal);
    show();
    raise();
    activateWindow();
    loop.exec();
    m_loop = nullptr;
    m_modal = false;
    hide();
    setWindowModality(Qt::NonModal);
    Application->Dispatch(OnClose);
    return m_modalResult != mrNone ? m_modalResult : int(mrCancel);
}

void TForm::CentreOn(QWidget* other) {
    QRect area =
        other ? other->frameGeometry()
              : (QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->availableGeometry()
                                                  : QRect(0, 0, 1024, 768));
    move(area.center() - rect().center());
}

TCanvas& TForm::Canvas() {
    if (!m_overlay) m_overlay = new TFocusOverlay(m_client);
    m_overlay->show();
    return m_overlay->Canvas();
}

void TForm::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    if (e->spontaneous()) return;
    Application->Dispatch(OnShow);
    // The show event comes before the window is mapped; the activation waits for the event loop.
    if (OnActivate)
        QTimer::singleShot(0, this, [this] {
            if (isVisible()) Application->Dispatch(OnActivate);
        });
}

void TForm::closeEvent(QCloseEvent* e) {
    if (m_loop) {
        if (m_modalResult == mrNone) m_modalResult = mrCancel;
        m_loop->quit();
        e->ignore();
        return;
    }
    // A close request from outside (the title-bar button, Alt+F4, the desktop ending the session)
    // arrives even while a long command keeps user input out. Closing then would take the window
    // away under the command's loop, so the request waits until the command has ended.
    if (!m_vlastniZavreni && Application->PrikazBezi()) {
        e->ignore();
        Application->OdlozZavreni(this);
        return;
    }
    if (OnCloseQuery) {
        bool muze = false;
        Application->Dispatch([&] { muze = OnCloseQuery(); });
        if (!muze) {
            e->ignore();
            return;
        }
    }
    QWidget::closeEvent(e);
    Application->Dispatch(OnClose);
}

void TForm::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    if (e->type() == QEvent::WindowTitleChange) {
        QAccessibleEvent zmena(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&zmena);
    }
    if (e->type() == QEvent::ActivationChange && !isActiveWindow()) Application->Dispatch(OnDeactivate);
}

// ---------------------------------------------------------------------------------------------
bool TRange::SetMin(int v) {
    if (v > Max) return false;
    Min = v;
    SetPosition(Position);
    return true;
}

bool TRange::SetMax(int v) {
    if (v < Min) return false;
    Max = v;
    SetPosition(Position);
    return true;
}

// ---------------------------------------------------------------------------------------------
TGauge::TGauge(QWidget* parent) : QWidget(parent) {
    setAccessibleName(QStringLiteral("Průběh"));
}

void TGauge::SetMaxValue(int v) {
    if (v == m_r.Max) return;
    const Obraz pred = Nakresleno();
    if (m_r.SetMax(v)) Zmeneno(pred);
}

void TGauge::SetProgress(int v) {
    if (v == m_r.Position) return;
    const Obraz pred = Nakresleno();
    m_r.SetPosition(v);
    Zmeneno(pred);
}

int TGauge::Vyplneno() const {
    const qint64 span = qint64(m_r.Max) - m_r.Min;
    const int width = std::max(0, rect().adjusted(1, 1, -1, -1).width());
    return span > 0 ? int(qint64(width) * (qint64(m_r.Position) - m_r.Min) / span) : 0;
}

// Long operations set the gauge once per step, tens of thousands of times: only a change of what
// it shows (the filled width or the percentage) costs a repaint.
void TGauge::Zmeneno(const Obraz& pred) {
    const Obraz ted = Nakresleno();
    if (ted.procent != pred.procent)
        setAccessibleDescription(QString::number(ted.procent) + QLatin1Char('%'));
    if (ted.procent != pred.procent || ted.vyplneno != pred.vyplneno) update();
}

int TGauge::PercentDone() const {
    const qint64 span = qint64(m_r.Max) - m_r.Min;
    if (span <= 0) return 0;
    return int((qint64(m_r.Position) - m_r.Min) * 100 / span);
}

void TGauge::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QRect r = rect().adjusted(1, 1, -1, -1);
    p.fillRect(rect(), Qt::white);
    const int filled = Vyplneno();
    p.fillRect(QRect(r.left(), r.top(), filled, r.height()), QColor(0, 0, 255));
    const QString text = QString::number(PercentDone()) + QLatin1Char('%');
    // The percentage reads black on white and white on the blue part.
    p.setPen(Qt::black);
    p.drawText(r, Qt::AlignCenter, text);
    p.setClipRect(QRect(r.left(), r.top(), filled, r.height()));
    p.setPen(Qt::white);
    p.drawText(r, Qt::AlignCenter, text);
    p.setClipping(false);
    p.setPen(Qt::gray);
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

// ---------------------------------------------------------------------------------------------
TTimer::TTimer(QObject* parent) : QObject(parent) {
    m_timer.setInterval(1000);
    QObject::connect(&m_timer, &QTimer::timeout, this, [this] { Application->Dispatch(OnTimer); });
    m_timer.start();
}

void TTimer::SetEnabled(bool on) {
    m_enabled = on;
    if (on)
        m_timer.start();
    else
        m_timer.stop();
}

void TTimer::SetInterval(int ms) {
    m_timer.setInterval(ms);
    if (m_enabled) m_timer.start();
}

TLabel::TLabel(const QString& caption, QWidget* parent) : QLabel(caption, parent) {}

QWidget* VarovaniNadVysledkem(TLabel*& varovani, const QString& jmeno, QWidget* vysledek) {
    varovani = new TLabel;
    varovani->setObjectName(jmeno);
    varovani->setWordWrap(true);
    varovani->setStyleSheet(QStringLiteral("color: #a00000"));
    varovani->hide();
    auto* obal = new QWidget;
    auto* sloupec = new QVBoxLayout(obal);
    sloupec->setContentsMargins(0, 0, 0, 0);
    sloupec->setSpacing(2);
    sloupec->addWidget(varovani);
    sloupec->addWidget(vysledek, 1);
    return obal;
}

TBevel::TBevel(QWidget* parent) : QFrame(parent) {
    setFrameStyle(QFrame::Box | QFrame::Sunken);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

TBitBtn::TBitBtn(const QString& caption, TForm* owner, int modalResult)
    : QPushButton(caption, owner ? owner->Client() : nullptr), m_owner(owner), m_modalResult(modalResult) {
    connect(this, &QPushButton::clicked, this, [this] { Application->Dispatch([this] { Click(); }); });
}

void TBitBtn::Click() {
    if (OnClick) OnClick();
    if (m_modalResult != mrNone && m_owner) {
        if (m_owner->Modal())
            m_owner->SetModalResult(m_modalResult);
        else
            m_owner->Close();
    }
}

TStatusBar::TStatusBar(int panels, int panelWidth, QWidget* parent) : QFrame(parent) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 2, 0, 0);
    layout->setSpacing(2);
    for (int i = 0; i < panels; ++i) {
        auto* label = new QLabel(this);
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        label->setFixedWidth(panelWidth);
        // No fixed accessible name: a screen reader then reads the panel's text as its name.
        layout->addWidget(label);
        m_panels.push_back(label);
    }
    layout->addStretch(1);
}

void TStatusBar::StretchPanel(int i) {
    QLabel* label = m_panels.at(std::size_t(i));
    label->setMinimumWidth(0);
    label->setMaximumWidth(QWIDGETSIZE_MAX);
    // Its text never widens the bar; what does not fit is cut at the bar's end.
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    auto* box = static_cast<QHBoxLayout*>(layout());
    box->setStretchFactor(label, 1);
    box->setStretch(box->count() - 1, 0); // the trailing stretch gives way
}

QString TStatusBar::PanelText(int i) const {
    return m_panels.at(std::size_t(i))->text();
}

void TStatusBar::SetPanelText(int i, const QString& t) {
    QLabel* label = m_panels.at(std::size_t(i));
    label->setText(t);
    label->setAccessibleDescription(t);
}

// ---------------------------------------------------------------------------------------------
TToolButton::TToolButton(TToolButtonStyle style, bool grouped, QWidget* parent)
    : QToolButton(parent), m_style(style), m_grouped(grouped) {
    setCheckable(style == tbsCheck);
    setAutoRaise(true);
    connect(this, &QToolButton::clicked, this, [this] {
        // Qt has toggled the check already; bring it back to our own state, then click as the
        // platform does.
        ApplyDown();
        Application->Dispatch([this] { Click(); });
    });
}

void TToolButton::ApplyDown() {
    if (isCheckable() && isChecked() != m_down) {
        const QSignalBlocker block(this);
        setChecked(m_down);
    }
}

void TToolButton::SetDown(bool d) {
    if (m_style != tbsCheck) return;
    m_down = d;
    if (d && m_grouped && m_group)
        for (TToolButton* other : *m_group)
            if (other != this && other->m_down) {
                other->m_down = false;
                other->ApplyDown();
            }
    ApplyDown();
}

void TToolButton::SetHint(const QString& h) {
    setToolTip(h);
    if (!h.isEmpty()) setAccessibleDescription(h);
}

void TToolButton::JoinGroup(std::vector<TToolButton*>* group) {
    m_group = group;
    group->push_back(this);
}

void TToolButton::Click() {
    if (m_style == tbsCheck) SetDown(m_grouped ? true : !m_down);
    if (OnClick) OnClick();
}

TToolBar::TToolBar(QWidget* parent) : QToolBar(parent) {
    setMovable(false);
    setFloatable(false);
    setIconSize(QSize(16, 16));
}

TToolButton* TToolBar::AddButton(const QString& name, TToolButtonStyle style, bool grouped,
                                 const QString& hint, const QIcon& icon) {
    auto* b = new TToolButton(style, grouped, this);
    b->setObjectName(name);
    b->setIcon(icon);
    b->SetHint(hint);
    b->setAccessibleName(hint.isEmpty() ? name : hint);
    b->setFixedSize(23, 22);
    addWidget(b);
    return b;
}

void TToolBar::AddSeparator(int width) {
    auto* gap = new QWidget(this);
    gap->setFixedWidth(width);
    addWidget(gap);
}

TMenuItem::TMenuItem(const QString& caption, QObject* parent) : QAction(caption, parent) {
    connect(this, &QAction::triggered, this, [this] { Application->Dispatch([this] { Click(); }); });
}

void TMenuItem::SetChecked(bool c) {
    if (c && !isCheckable()) setCheckable(true);
    setChecked(c);
    // An exclusive group would keep its last item checked: unchecking must stick.
    if (!c && actionGroup() && actionGroup()->checkedAction() == this) {
        const auto policy = actionGroup()->exclusionPolicy();
        actionGroup()->setExclusionPolicy(QActionGroup::ExclusionPolicy::None);
        setChecked(false);
        actionGroup()->setExclusionPolicy(policy);
    }
}

void TMenuItem::Click() {
    if (OnClick) OnClick();
}

// ---------------------------------------------------------------------------------------------
static QString QtFilter(const QString& filter) {
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList out;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        QString desc = parts[i];
        // Qt reads the patterns from the last parentheses; keep the description as it stands.
        out << (desc.contains(QLatin1Char('(')) ? desc + QLatin1Char(' ') : desc + QLatin1Char(' ')) +
                   QLatin1Char('(') + patterns + QLatin1Char(')');
    }
    return out.join(QStringLiteral(";;"));
}

// Descriptions that name their patterns themselves ("Soubory pro vrtačku (*.mer)") are shown as
// they stand, without Qt's second list of the same patterns after them.
static QFileDialog::Options MoznostiFiltru(const QString& filter) {
    const QStringList parts = filter.split(QLatin1Char('|'));
    for (int i = 0; i + 1 < parts.size(); i += 2)
        if (!parts[i].contains(QLatin1Char('('))) return {};
    return QFileDialog::HideNameFilterDetails;
}

bool TOpenDialog::Execute(QWidget* parent) {
    if (DialogSeam::Scripted()) {
        DialogSeam::Answer a = DialogSeam::Take({QStringLiteral("open"), Filter, FileName}, mrCancel);
        if (a.fileName.isEmpty()) return false;
        FileNames = Multi ? a.fileName.split(QLatin1Char('\n'), Qt::SkipEmptyParts) : QStringList{a.fileName};
        if (FileNames.isEmpty()) return false;
        FileName = FileNames.first();
        return true;
    }
    const QString title = Title.isEmpty() ? QStringLiteral("Otevřít") : Title;
    const QStringList chosen =
        Multi ? QFileDialog::getOpenFileNames(parent, title, FileName, QtFilter(Filter), nullptr,
                                              MoznostiFiltru(Filter))
              : QStringList{QFileDialog::getOpenFileName(parent, title, FileName, QtFilter(Filter), nullptr,
                                                         MoznostiFiltru(Filter))};
    if (chosen.isEmpty() || chosen.first().isEmpty()) return false;
    FileNames = chosen;
    FileName = chosen.first();
    return true;
}

namespace {
QString SPriponou(const QString& path, const QString& ext) {
    if (path.isEmpty() || ext.isEmpty() || !QFileInfo(path).suffix().isEmpty()) return path;
    return path + QLatin1Char('.') + ext;
}
} // namespace

bool TSaveDialog::Execute(QWidget* parent) {
    if (DialogSeam::Scripted()) {
        DialogSeam::Answer a = DialogSeam::Take({QStringLiteral("save"), Filter, FileName}, mrCancel);
        if (a.fileName.isEmpty()) return false;
        FileName = SPriponou(a.fileName, DefaultExt);
        return true;
    }
    QFileDialog dialog(parent, Title.isEmpty() ? QStringLiteral("Uložit jako") : Title);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    if (MoznostiFiltru(Filter)) dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setNameFilters(QtFilter(Filter).split(QStringLiteral(";;")));
    dialog.setDefaultSuffix(DefaultExt);
    if (!FileName.isEmpty()) dialog.selectFile(FileName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
    FileName = SPriponou(dialog.selectedFiles().first(), DefaultExt);
    return true;
}
