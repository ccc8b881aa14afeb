// The platform services the windows are written against: colours, exceptions, message boxes with
// a scriptable seam for tests, the application object (event dispatch, ProcessMessages) and the
// screen cursor.
#pragma once

#include "Zaklad.h"

#include <QColor>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <cstdint>
#include <deque>
#include <functional>
#include <stdexcept>
#include <vector>

// Colours as QColor for the widgets.
QColor ToQColor(TColor c);
TColor FromQColor(const QColor& c);

// ---------------------------------------------------------------------------------------------
// Message boxes.
// mtCustom is the plain box: no icon, the application's name as its caption.
enum TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };
enum TMsgDlgBtn : int { mbYes = 1, mbNo = 2, mbOK = 4, mbCancel = 8 };
using TMsgDlgButtons = int;
enum TModalResult : int { mrNone = 0, mrOk = 1, mrCancel = 2, mrYes = 6, mrNo = 7 };

// Shows a message box with the Czech caption of its type and the given buttons; returns the answer.
// The first of the buttons is the default (Enter), or `vychozi` when it is one of them: a question
// whose "Ano" would lose data defaults to mbNo.
int MessageDlg(const QString& text, TMsgDlgType type, TMsgDlgButtons buttons, int vychozi = 0);

// The one seam through which message boxes, file dialogs and modal forms go. When scripted (tests),
// nothing is shown: each request is recorded and answered from the queue; an empty queue gives the
// harmless answer (OK for a notice, No for a question, Cancel for a file dialog or a modal form).
namespace DialogSeam {
struct Shown {
    QString kind;    // "message", "open" or "modal"
    QString caption; // message box caption, dialog filter, or form caption
    QString text;    // message text; for "open" the initial file name
    int vychozi = 0; // for "message": the default button (mbYes, mbNo, ...)
};
struct Answer {
    int result = mrOk;            // modal result / message answer
    QString fileName;             // for "open": the chosen path (empty means cancel)
    std::function<void()> during; // runs while a modal form is "shown" (before it closes)
};
void SetScripted(bool on);
bool Scripted();
void Push(Answer a);
void PushResult(int result);
void PushFile(const QString& path);
std::vector<Shown>& Log();
void Reset(); // empties the log and the queue
// Used by the toolkit: records the request and pops an answer (or gives the default).
Answer Take(const Shown& what, int defaultResult);
} // namespace DialogSeam

// ---------------------------------------------------------------------------------------------
enum TMouseButton { mbLeft, mbRight, mbMiddle };
enum TCursor { crDefault, crHourGlass };

class TApplication {
public:
    // Runs an event handler; an exception it lets through (after its own clean-up ran) is shown in
    // an error box with its text, as the platform's default handler does. Nothing crosses into Qt.
    void Dispatch(const std::function<void()>& handler);
    void HandleException(const std::exception& e);
    // Lets paints and timers run, keeps user input out (no command can start while a long operation
    // loops). Throttled: long loops call it per step.
    void ProcessMessages();
    // Whether ProcessMessages would let messages through now rather than skip: a long loop writes
    // its progress to the screen only when it can be seen.
    bool MessagesDue() const;
    // The program's command-line arguments without the program name.
    QStringList Arguments;

    // True while a command runs: an event handler is under way (it may let messages through with
    // ProcessMessages or a modal box), or messages are being processed for one. A close request
    // from outside that arrives then must not take the windows away under the running loop.
    bool PrikazBezi() const { return m_prikazy > 0 || m_zpravy > 0; }
    // Messages are being let through for a running command: whatever handler runs now runs
    // inside that command.
    bool ZpracovavaZpravy() const { return m_zpravy > 0; }
    // A window whose close request came while a command ran: it is closed again, from the
    // message loop, once the command has ended.
    void OdlozZavreni(QWidget* okno);

private:
    void ZavriOdlozena();
    qint64 m_lastProcess = -1;
    int m_prikazy = 0; // event handlers under way, nested ones included
    int m_zpravy = 0;  // ProcessMessages calls under way
    std::vector<QPointer<QWidget>> m_odlozena;
};
extern TApplication* Application;

class TScreen {
public:
    void SetCursor(TCursor c);
    TCursor Cursor() const { return m_cursor; }

private:
    TCursor m_cursor = crDefault;
};
extern TScreen* Screen;

// A rectangle of four signed 32-bit values, as the drag of the drawing area keeps it.
struct TRect {
    std::int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;
};
