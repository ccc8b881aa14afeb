#include "Platform.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QThread>

QColor ToQColor(TColor c) {
    return QColor(int(c & 0xff), int((c >> 8) & 0xff), int((c >> 16) & 0xff));
}

TColor FromQColor(const QColor& c) {
    return RGBColor(c.red(), c.green(), c.blue());
}

// ---------------------------------------------------------------------------------------------
namespace DialogSeam {
namespace {
bool g_scripted = false;
std::deque<Answer> g_queue;
std::vector<Shown> g_log;
} // namespace

void SetScripted(bool on) {
    g_scripted = on;
}
bool Scripted() {
    return g_scripted;
}
void Push(Answer a) {
    g_queue.push_back(std::move(a));
}
void PushResult(int result) {
    Answer a;
    a.result = result;
    Push(std::move(a));
}
void PushFile(const QString& path) {
    Answer a;
    a.fileName = path;
    a.result = path.isEmpty() ? mrCancel : mrOk;
    Push(std::move(a));
}
std::vector<Shown>& Log() {
    return g_log;
}
void Reset() {
    g_log.clear();
    g_queue.clear();
}
Answer Take(const Shown& what, int defaultResult) {
    g_log.push_back(what);
    if (g_queue.empty()) {
        Answer a;
        a.result = defaultResult;
        return a;
    }
    Answer a = std::move(g_queue.front());
    g_queue.pop_front();
    return a;
}
} // namespace DialogSeam

// ---------------------------------------------------------------------------------------------
static QString CaptionOf(TMsgDlgType type) {
    switch (type) {
    case mtWarning:
        return QStringLiteral("POZOR");
    case mtError:
        return QStringLiteral("Chyba");
    case mtInformation:
        return QStringLiteral("Informace");
    case mtConfirmation:
        return QStringLiteral("Dotaz");
    case mtCustom:
        return QCoreApplication::applicationName();
    }
    return {};
}

int MessageDlg(const QString& text, TMsgDlgType type, TMsgDlgButtons buttons, int vychozi) {
    const QString caption = CaptionOf(type);
    // The default button: the one asked for when the box has it, else the first.
    if (!(vychozi & buttons) || (vychozi & (vychozi - 1))) vychozi = 0;
    for (int b : {mbYes, mbNo, mbOK, mbCancel})
        if (vychozi == 0 && (buttons & b)) vychozi = b;
    if (DialogSeam::Scripted()) {
        const int def = (buttons & mbOK) ? mrOk : (buttons & mbNo) ? mrNo : mrCancel;
        return DialogSeam::Take({QStringLiteral("message"), caption, text, vychozi}, def).result;
    }
    QMessageBox box;
    box.setWindowTitle(caption);
    // A carriage return starts a new line in the box, as a line feed does.
    QString shown = text;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    box.setText(shown);
    switch (type) {
    case mtWarning:
        box.setIcon(QMessageBox::Warning);
        break;
    case mtError:
        box.setIcon(QMessageBox::Critical);
        break;
    case mtInformation:
        box.setIcon(QMessageBox::Information);
        break;
    case mtConfirmation:
        box.setIcon(QMessageBox::Question);
        break;
    case mtCustom:
        break;
    }
    struct B {
        int flag;
        const char* text;
        QMessageBox::ButtonRole role;
        int result;
    };
    static const B kButtons[] = {{mbYes, "&Ano", QMessageBox::YesRole, mrYes},
                                 {mbNo, "&Ne", QMessageBox::NoRole, mrNo},
                                 {mbOK, "&OK", QMessageBox::AcceptRole, mrOk},
                                 {mbCancel, "&Zruš", QMessageBox::RejectRole, mrCancel}};
    std::vector<std::pair<QAbstractButton*, int>> made;
    QAbstractButton* vychoziTlacitko = nullptr;
    for (const B& b : kButtons)
        if (buttons & b.flag) {
            made.emplace_back(box.addButton(QString::fromUtf8(b.text), b.role), b.result);
            if (b.flag == vychozi) vychoziTlacitko = made.back().first;
        }
    if (made.empty()) made.emplace_back(box.addButton(QStringLiteral("&OK"), QMessageBox::AcceptRole), mrOk);
    box.setDefaultButton(static_cast<QPushButton*>(vychoziTlacitko ? vychoziTlacitko : made.front().first));
    box.exec();
    for (auto& [button, result] : made)
        if (box.clickedButton() == button) return result;
    return (buttons & mbCancel) ? mrCancel : (buttons & mbNo) ? mrNo : mrOk;
}

// ---------------------------------------------------------------------------------------------
static TApplication g_application;
TApplication* Application = &g_application;
static TScreen g_screen;
TScreen* Screen = &g_screen;

void TApplication::Dispatch(const std::function<void()>& handler) {
    if (!handler) return;
    struct Beh {
        TApplication& a;
        explicit Beh(TApplication& app) : a(app) { ++a.m_prikazy; }
        ~Beh() {
            if (--a.m_prikazy == 0 && a.m_zpravy == 0) a.ZavriOdlozena();
        }
    } beh(*this);
    try {
        handler();
    } catch (const std::exception& e) {
        HandleException(e);
    } catch (...) {
        HandleException(std::runtime_error("Neznámá chyba"));
    }
}

void TApplication::OdlozZavreni(QWidget* okno) {
    for (const QPointer<QWidget>& w : m_odlozena)
        if (w == okno) return;
    m_odlozena.emplace_back(okno);
}

void TApplication::ZavriOdlozena() {
    // From the message loop, after the handler has returned all the way: the close then finds no
    // command running.
    for (const QPointer<QWidget>& w : m_odlozena)
        if (w)
            QMetaObject::invokeMethod(
                w,
                [w] {
                    if (w) w->close();
                },
                Qt::QueuedConnection);
    m_odlozena.clear();
}

void TApplication::HandleException(const std::exception& e) {
    // A long operation may have set the hourglass; an error box must not show under it.
    Screen->SetCursor(crDefault);
    const auto* ours = dynamic_cast<const Exception*>(&e);
    MessageDlg(ours ? ours->Message : QString::fromUtf8(e.what()), mtError, mbOK);
}

namespace {
bool JeVstupUzivatele(QEvent::Type t) {
    switch (t) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
        return true;
    default:
        return false;
    }
}

// ExcludeUserInputEvents holds back the window system's queue only; input that arrives as posted
// events (automation, accessibility tools) would still get through. Such events are held here
// while messages are processed and posted again afterwards, in their order.
class TZadrzeniVstupu : public QObject {
public:
    // Input is held only at the loop level of the call: a modal box that a timer's handler shows
    // runs a loop of its own and must get its clicks.
    int Uroven = 0;
    bool eventFilter(QObject* o, QEvent* e) override {
        if (!JeVstupUzivatele(e->type()) || QThread::currentThread()->loopLevel() != Uroven) return false;
        m_held.emplace_back(o, e->clone());
        return true;
    }
    void Vrat() {
        for (auto& [target, event] : m_held) {
            if (target)
                QCoreApplication::postEvent(target, event);
            else
                delete event;
        }
        m_held.clear();
    }

private:
    std::vector<std::pair<QPointer<QObject>, QEvent*>> m_held;
};
} // namespace

namespace {
// The throttle of ProcessMessages: at most one pass about every 15 ms.
constexpr qint64 kZpravyKazdych = 15;
qint64 Hodiny() {
    static QElapsedTimer clock;
    if (!clock.isValid()) clock.start();
    return clock.elapsed();
}
} // namespace

bool TApplication::MessagesDue() const {
    return m_lastProcess < 0 || Hodiny() - m_lastProcess >= kZpravyKazdych;
}

void TApplication::ProcessMessages() {
    const qint64 now = Hodiny();
    if (m_lastProcess >= 0 && now - m_lastProcess < kZpravyKazdych) return;
    m_lastProcess = now;
    // Made once and kept: it must outlive every use, and the application object goes first.
    static auto* const zadrzeni = new TZadrzeniVstupu;
    struct Hlidka {
        int& hloubka;
        explicit Hlidka(int& h) : hloubka(h) {
            if (hloubka++ > 0) return;
            zadrzeni->Uroven = QThread::currentThread()->loopLevel();
            QCoreApplication::instance()->installEventFilter(zadrzeni);
        }
        ~Hlidka() {
            if (--hloubka > 0) return;
            QCoreApplication::instance()->removeEventFilter(zadrzeni);
            zadrzeni->Vrat();
        }
    } hlidka(m_zpravy);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TScreen::SetCursor(TCursor c) {
    if (c == m_cursor) return;
    if (m_cursor != crDefault) QApplication::restoreOverrideCursor();
    m_cursor = c;
    if (c == crHourGlass) QApplication::setOverrideCursor(Qt::WaitCursor);
}
