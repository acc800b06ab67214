#pragma once
// The program's start-up: splash with its status texts, the database object and
// the schema set-up (or the database selection dialog and the end of the
// program), the program-wide service objects in their fixed order, the
// dealer-system object, the main window and the splash pauses; on a database
// without employee records, the question for the first-run administrator password.

#include <QString>
#include <QStringList>
#include <functional>

class clsDMS;
class frmMain;
class frmInit;
class QWidget;

namespace modAllgemein {

struct StartOptionen {
    // The workstation's clock in milliseconds since the epoch (a pause is measured
    // on it, so midnight does not disturb it). Empty: the real clock.
    std::function<qint64()> jetztMs;
    // Processes pending window events for the given milliseconds. Empty: a local
    // event loop that really waits. Tests pass a function that moves their clock.
    std::function<void(qint64 ms)> warten;
    // Creates the dealer-system object for the DMS kind "VELTARO" (the program
    // passes ErzeugeVeltaro). Empty: there is none.
    std::function<clsDMS *()> erzeugeVeltaro;
    // Asks for the first-run administrator password over the main window when the
    // database has no employee records and none is set (the program passes
    // FrageAdminKennwort). Empty: no question.
    std::function<void(QWidget *parent)> frageAdminKennwort;
    // Told every status text as it shows (tests).
    std::function<void(const QString &text)> statusBeobachter;
};

// Runs the start-up. Returns the main window, shown with nobody logged in, or
// nullptr when the program ends (no database: the selection dialog ran and the
// program was asked to end).
frmMain *Main(const StartOptionen &optionen = {});

// Puts a text into the splash's status line and paints it at once.
void ShowInitStatus(const QString &text);

// The splash while start-up runs (nullptr otherwise).
frmInit *Splash();

// Installs the handlers start-up relies on: the common error message as a
// critical box, the database selection dialogs behind clsData::ShowSettings, and
// the login change that updates the main window.
void InstallHandlers();

// The program's Veltaro link (clsDMS_Veltaro) with the main window's menu entry
// shown on "AppInit", its connection dialog opened modally from that entry and
// its warnings as message boxes; what the program passes as
// StartOptionen::erzeugeVeltaro.
clsDMS *ErzeugeVeltaro();

// The question for the first-run administrator password (frmAdminKennwort) over
// parent; what the program passes as StartOptionen::frageAdminKennwort.
void FrageAdminKennwort(QWidget *parent);

// Deletes the program-wide objects and sets them to nullptr (tests; the program
// itself keeps them for its whole run).
void ResetProgrammObjekte();

} // namespace modAllgemein
