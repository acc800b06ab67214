#pragma once
// Small shared routines: the common error message, settings.ini access, the
// program folder, colour subtraction and the login state. Nothing here includes a
// Widgets header: message boxes and the main window are reached through handlers
// that start-up installs (tests install recording handlers).

#include <QList>
#include <QPair>
#include <QString>
#include <functional>

namespace modAllgemein {

// --- application title used as message-box caption ---
inline const QString AppTitle = QStringLiteral("Quandro");

// --- the error being handled right now (number and description) ---
void SetErr(int number, const QString &description);
int ErrNumber();
QString ErrDescription();
void ClearErr();

// --- common error message ---
// nr != 0: "Fehler <nr> - <text>"; nr == 0: built from the current error.
void ShowFehler(int nr, const QString &text);
QString FehlerText(int nr, const QString &text);
// A message of the data layer that says all in German and needs no error number (a
// database file refused at start-up): shown through the same handler, as it stands.
void ShowMeldung(const QString &text);
// Message handler: (caption, text). Default writes a warning to the log.
using FehlerHandler = std::function<void(const QString &caption, const QString &text)>;
FehlerHandler SetFehlerHandler(FehlerHandler h);   // returns the previous one

// --- messages held while the database is held for writing ---
// A message box that waits for a person inside a write transaction would keep every
// other workstation from writing until it is closed. So the outermost write
// transaction holds the messages raised while it is open (the common error message,
// a window's notices and warnings) and shows them, in the order they came, once it
// has committed or rolled back. clsData's transaction guard calls the first two.
void MeldungenHalten();
void MeldungenFreigeben();          // the last hold ended: shows what was held
bool MeldungenWerdenGehalten();     // a write transaction is open
// Runs `anzeigen` now, or when no write transaction is open any more.
void Melden(std::function<void()> anzeigen);

// --- program folder (holds settings.ini) ---
QString ProgramFolder();
void SetProgramFolder(const QString &folder);
// settings.ini in the program folder (an existing file is found without regard to
// the letter case of its name).
QString SettingsIniPath();
QString ProgramFile(const QString &name);   // a file in the program folder, case-insensitive lookup

// --- INI files with the Windows profile semantics ---
QString GetIniWert(const QString &file, const QString &section, const QString &key,
                   const QString &defaultValue);
// Writes one value (creating file, section and key when missing). False when the
// file could not be written; it is then left exactly as it was.
bool SetIniWert(const QString &file, const QString &section, const QString &key,
                const QString &value);
// Several values of one section in one write: all are stored, or none.
bool SetIniWerte(const QString &file, const QString &section,
                 const QList<QPair<QString, QString>> &werte);
// Removes a key (a missing one stays missing). False as SetIniWert.
bool LoescheIniWert(const QString &file, const QString &section, const QString &key);
// The message for a settings file that could not be written, naming it by its
// full path: every window that stores a setting shows this text.
QString IniSchreibfehler(const QString &file);

// --- colours (&HBBGGRR layout) ---
int SubtractFarbe(int farbe1, int farbe2);

// --- login state ---
extern int AktuellerBenutzerID;
extern QString AktuellerBenutzerName;
extern QString AktuellerBenutzerRechte;
void SetAktuellerBenutzer(int mitarbeiterID, const QString &name, const QString &rechte);
void ClearAktuellerBenutzer();
// Right at a 1-based position of a rights string ("0" beyond its end).
bool HatRecht(const QString &rechte, int position);
// User group for action prohibitions: 4 admin, 3 foreman, 2 evaluations, 1 user, 0 none.
int Benutzergruppe(const QString &rechte);
// Called after the login state changed (the main window updates its status bar and
// menus); installed by start-up.
using LoginChangedHandler = std::function<void()>;
void SetLoginChangedHandler(LoginChangedHandler h);

} // namespace modAllgemein
