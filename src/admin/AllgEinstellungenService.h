#pragma once
// The general settings, without widgets: the nine shared options of SettingsQD and
// the workstation's Tablet key of settings.ini, read into plain control states and
// written back: Tablet first, then the nine options in their fixed order.
//
// The options as the dialog loaded them (their SettingsQD rows) are kept as a
// stand; the save compares it, inside its write transaction, with the rows stored
// then, and refuses when another workstation changed them meanwhile. Tablet is the
// workstation's own and takes no part in that.

#include "Datenstand.h"

#include <QString>
#include <array>

class clsData;
class clsSettings;

namespace AllgEinstellungen {

constexpr int Anzahl = 9;
// Keys in load and save order; option groups are entries 3 and 6 (0-based).
inline const std::array<QString, Anzahl> Schluessel{
    QStringLiteral("PausenzeitenAutomatisch"),  QStringLiteral("StempelungErlaubenTrotzFehler"),
    QStringLiteral("ShowMitarbeiterListeAfterLogin"), QStringLiteral("ShowMitarbeiterListeType"),
    QStringLiteral("IgnorSollStundenFeiertage"), QStringLiteral("Flexzeitkontoausblenden"),
    QStringLiteral("Kurztasten"), QStringLiteral("UrlaubsAnspruchAdmins"),
    QStringLiteral("WerkstattmeisterTagesjournal")};
bool IstOptionsgruppe(int Index);

// The subject of the refusal: "Der Datensatz „allgemeine Einstellungen“".
QString Bezeichnung();

// Control states: a check box 0 clear, 1 ticked, 2 greyed; an option group the
// index of its selected button.
struct Werte {
    std::array<int, Anzahl> optionen{};
    int tablet = 0;
};

// A stored value as a control state: a number that is a state of the control, or 0
// (empty, no number, or no state of that control).
int Zustand(const QString &Wert, bool Optionsgruppe);

// Reads the nine options as stored now and Tablet from the ini file. When Stand is
// given it gets the options' rows, read before the values (a change in between
// makes the save refuse once more rather than pass over it). A failed read has
// shown the common error message; the options then read as missing (0) and the
// stand is empty.
Werte Laden(clsData &db, const QString &IniDatei, Datenstand *Stand = nullptr);

struct Ergebnis {
    bool gespeichert = false;
    // Refused: another workstation changed the options since Stand was read. Nothing
    // was written (Tablet neither); the dialog shows the stored options anew, then
    // the message.
    bool veraltet = false;
    // To show: the refusal, or why settings.ini could not be written. Empty after a
    // failed database write (the common error message has been shown).
    QString meldung;
};
// In one write transaction: compares Stand with the stored rows, then writes
// Tablet, then the nine options (type 1) in their order. Nothing is kept when any
// of it fails: settings.ini that cannot be written stores nothing anywhere, and a
// failed option write rolls the others back and puts Tablet back as it was. An
// empty Stand compares nothing. db is the connection Settings writes through (the
// program-wide ObjData).
Ergebnis Speichern(clsData &db, clsSettings &Settings, const Werte &W, const QString &IniDatei,
                   const Datenstand &Stand = {});

} // namespace AllgEinstellungen
