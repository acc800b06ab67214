#pragma once
// The general settings, without widgets: the nine shared options of SettingsQD and
// the workstation's Tablet key of settings.ini, read into plain control states and
// written back: Tablet first, then the nine options in their fixed order.

#include <QString>
#include <array>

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

// Control states: a check box 0 clear, 1 ticked, 2 greyed; an option group the
// index of its selected button.
struct Werte {
    std::array<int, Anzahl> optionen{};
    int tablet = 0;
};

// A stored value as a control state: a number that is a state of the control, or 0
// (empty, no number, or no state of that control).
int Zustand(const QString &Wert, bool Optionsgruppe);

// Reads the nine options and Tablet from the ini file.
Werte Laden(clsSettings &Settings, const QString &IniDatei);
// Writes Tablet, then the nine options (type 1) in their order. False when
// settings.ini cannot be written (nothing stored; *IniMeldung gets the message to
// show), or at the first failed option write (shown already; Tablet is put back as
// it was, the options before it stay written).
bool Speichern(clsSettings &Settings, const Werte &W, const QString &IniDatei, QString *IniMeldung = nullptr);

} // namespace AllgEinstellungen
