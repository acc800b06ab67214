#pragma once
// Rules of the team and employee editor, without widgets: the checks with their
// texts, the conversions of the typed fields into the employee and team records,
// and the saves and the team deletion through the program's team and employee
// objects. "Today" is the employee object's (injectable) today.

#include "AdminMeldung.h"
#include "MitarbeiterCurrency.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <array>

class clsMitarbeiter;
class clsTeam;

namespace TeamService {

inline const QString MeldungZeitreserve = QStringLiteral("Bitte geben Sie eine gültige Zeitreserve ein.");
inline const QString MeldungTeamNichtLoeschbar = QStringLiteral(
    "Das ausgewählte Team kann nicht gelöscht werden, da noch aktuelle Mitarbeiter in diesem Team vorhanden sind");
inline const QString FrageTeamLoeschen = QStringLiteral("Soll das Team wirklich gelöscht werden?");

// The typed time reserve as a whole percent (halves to the even neighbour); false
// when it is no number or too large for the column.
bool LeseZeitreserve(const QString &Text, int *Reserve);

// Saves a team (TeamID 0: a new one) with DelKZ 0. A refused reserve gives the
// message and writes nothing; a failed save has shown the common error message.
// On success TeamID holds the saved team's key.
struct Ergebnis {
    bool gespeichert = false;
    AdminMeldung meldung;
};
Ergebnis SpeichereTeam(clsTeam &team, int &TeamID, const QString &Bezeichnung, const QString &Zeitreserve);

// May the team be deleted? Refused (with its message) while an employee of the team
// is employed today or later.
AdminMeldung PruefeLoeschen(clsMitarbeiter &mitarbeiter, int TeamID);
// Marks the team deleted (DelKZ 1); the row stays. False when the team is not
// listed or the save failed.
bool LoescheTeam(clsTeam &team, int TeamID);

} // namespace TeamService

namespace MitarbeiterService {

// Entries of the type list, value = position.
inline const QStringList TypListe{QStringLiteral("Mechaniker"), QStringLiteral("Serviceberater"),
                                  QStringLiteral("Sonstiges")};
// Entries of the rights list in their order, and the list value each carries.
inline const QStringList RechteListe{QStringLiteral("normaler User"), QStringLiteral("Recht für Auswertungen"),
                                     QStringLiteral("Werkstattmeister"), QStringLiteral("Admin")};
constexpr std::array<int, 4> RechteListenwert{1, 2, 4, 3};

// The rights string an entry of the rights list writes ("" for none, -1).
QString RechteString(int Position);
// The entry a stored rights string shows as.
int RechtePosition(const QString &Rechte);

// Field conversions of the save.
QDateTime VonAusText(const QString &Text);   // the typed start date at midnight
QDateTime BisAusText(const QString &Text);   // a valid date at 23:59:59, else the open end 01.01.2200
Currency StundenAusText(const QString &Text); // the typed amount, else 0
int LeistungsindexAusText(const QString &Text); // rounded whole number, else 100

// Display forms of the frame.
QString VonText(const QDateTime &Von);       // empty on or before 01.01.1753
QString BisText(const QDateTime &Bis);       // empty on or after 01.01.2200
QString StundenText(Currency Stunden);       // a plain number, decimal comma

// The message for a password conflict, from CheckDoublePasswort's lines.
QString KennwortMeldung(const QString &Zeilen);

// What the employee frame holds.
struct Eingabe {
    QString nachname, vorname, login;
    std::array<QString, 7> stunden;   // Monday .. Sunday
    QString von, bis;
    int teamID = -1;                  // -1: no team selected
    QString typ = QStringLiteral("0"); // value of the selected type
    QString passwort;
    int rechtePosition = 0;           // entry of the rights list, -1 none
    QString leistungsindex;
};

// The five checks in order; the first that fails gives its message (and the field
// to focus), nothing is written.
AdminMeldung Pruefe(clsMitarbeiter &mitarbeiter, int MitarbeiterID, const Eingabe &e);

// Checks, converts and saves through clsMitarbeiter::SaveMitarbeiter. On success
// MitarbeiterID holds the saved employee's key. A failed save has shown the
// common error message.
struct Ergebnis {
    bool gespeichert = false;
    AdminMeldung meldung;
};
Ergebnis Speichere(clsMitarbeiter &mitarbeiter, int &MitarbeiterID, const Eingabe &e);

} // namespace MitarbeiterService
