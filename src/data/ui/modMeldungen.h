#pragma once
// Message boxes with the application title as caption, and the immediate end of
// the program. Both go through handlers so that tests can record what a window
// would have shown and that it asked to end the program.

#include <QMessageBox>
#include <QString>
#include <functional>

class QWidget;

namespace modMeldungen {

// Shows a message box and returns the button that closed it. The caption is the
// application title "Quandro" unless a dialog gives its own (such as "Feiertage
// verwalten").
int MsgBox(QMessageBox::Icon icon, const QString &text,
           QMessageBox::StandardButtons buttons = QMessageBox::Ok,
           QMessageBox::StandardButton defaultButton = QMessageBox::NoButton,
           QWidget *parent = nullptr, const QString &caption = QStringLiteral("Quandro"));
// The caption of the last message box asked for through MsgBox (also when a test
// handler answered it).
QString LetzterMsgBoxTitel();

using MsgBoxHandler = std::function<int(QMessageBox::Icon icon, const QString &text,
                                        QMessageBox::StandardButtons buttons)>;
// Replaces the message-box handler; returns the previous one. An empty handler
// restores the real message box.
MsgBoxHandler SetMsgBoxHandler(MsgBoxHandler h);

// The common error message as a critical box; start-up installs it as
// modAllgemein's error handler.
void ShowFehlerBox(const QString &caption, const QString &text);

// Ends the program at once: no window runs its closing handling, nothing else is
// saved. A test handler may return; EndeAngefordert() then tells callers to stop.
// The database connection is closed first (DatenbankBeenden).
enum class Anlass {
    Benutzer,   // "Beenden", a confirmed database choice, a start-up that gives up
    Signal      // SIGTERM, SIGHUP, SIGINT: nobody to ask
};
void ProgrammBeenden(Anlass anlass = Anlass::Benutzer);
// Closes the database connection for good, at the program's end. When the file alone
// does not hold every save afterwards (a full disk kept SQLite from moving its
// write-ahead log into it), says so on the standard error output and, but after a
// signal, in a message box.
void DatenbankBeenden(Anlass anlass);
using EndeHandler = std::function<void()>;
EndeHandler SetEndeHandler(EndeHandler h);
bool EndeAngefordert();
void ResetEndeAngefordert();

} // namespace modMeldungen
