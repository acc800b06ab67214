#pragma once
// Opening report windows from any area: a caller closes the report window of a
// name when it is open and opens it anew (a fresh window state for every run).
// Start-up installs a handler that goes through the main window's registry (child
// windows of the main frame); without one, report windows open as windows of their
// own (tests, tools).

#include <QString>
#include <functional>

class frmDruckvorschau;
class QWidget;

namespace Berichtsfenster {

// Creates the report window of that name (frmPrintTagesjournal, ...), or nullptr.
QWidget *Erzeugen(const QString &name);
// True when a report window of that name can be created.
bool Bekannt(const QString &name);
// Registers a report window's creator under its name (each report window does so).
using Erzeuger = std::function<frmDruckvorschau *()>;
void Registrieren(const QString &name, Erzeuger e);

// Closes the open window of that name and opens a new one, shown: through the
// installed handler (a child of the main frame for names the main window has
// registered), else as a window of its own.
frmDruckvorschau *NeuOeffnen(const QString &name);
// The same, always as a window of its own on the desktop (a report window that is
// not a child of the main frame, e.g. the order information's preview: register it
// with Registrieren only, not with the main window). With a `besitzer` (the main
// frame) the window belongs to it, though it stands on the desktop by itself: the
// frame closes it when it closes itself and at logout, and it keeps no program
// running that the frame has left.
frmDruckvorschau *NeuOeffnenEigenesFenster(const QString &name, QWidget *besitzer = nullptr);
// The open window of that name, or nullptr.
frmDruckvorschau *Offen(const QString &name);

using Handler = std::function<frmDruckvorschau *(const QString &name)>;
void SetHandler(Handler h);

} // namespace Berichtsfenster
