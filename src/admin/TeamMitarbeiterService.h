#pragma once
// Rules of the team and employee editor, without widgets: the checks with their
// texts, the conversions of the typed fields into the employee and team records,
// and the saves and the team deletion through the program's team and employee
// objects. "Today" is the employee object's (injectable) today.
//
// A frame that shows a stored team or employee keeps it as loaded
// (GeladenerDatensatz); the save compares it, inside its write transaction, with
// what is stored then, and refuses when another workstation changed or deleted it
// meanwhile, or deleted the team an employee is saved into. Such a refusal asks
// the window to show the stored state anew (Ergebnis::neuLaden).

#include "AdminMeldung.h"
#include "Datenstand.h"
#include "MitarbeiterCurrency.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <array>

class clsData;
class clsMitarbeiter;
class clsTeam;

// A record as a frame loaded it: the stand the save compares and the stored name
// its messages use. Empty for a new record (nothing to compare).
struct GeladenerDatensatz {
    Datenstand stand;
    QString name;
};

namespace TeamService {

inline const QString MeldungZeitreserve = QStringLiteral("Bitte geben Sie eine gültige Zeitreserve ein.");
inline const QString MeldungTeamNichtLoeschbar = QStringLiteral(
    "Das ausgewählte Team kann nicht gelöscht werden, da noch aktuelle Mitarbeiter in diesem Team vorhanden sind");
inline const QString FrageTeamLoeschen = QStringLiteral("Soll das Team wirklich gelöscht werden?");
// The question while the team frame shows another record (a new team, an
// employee): it names the team the tree highlights, which is the one deleted.
QString FrageTeamLoeschenMitName(const QString &Name);

// The typed time reserve as a whole percent (halves to the even neighbour); false
// when it is no number or too large for the column.
bool LeseZeitreserve(const QString &Text, int *Reserve);

// The team as stored now, for the team frame: its stand first (name, reserve and
// the deletion mark of the Team row), then the team object's record read afresh,
// so the frame never shows less than the stand holds. False when the team is not
// listed (deleted or gone); Team then holds nothing of it and g is unchanged.
bool LadeTeam(clsData &db, clsTeam &team, int TeamID, GeladenerDatensatz &g);

struct Ergebnis {
    bool gespeichert = false;
    AdminMeldung meldung;
    // Refused because of another workstation's change: the window shows the stored
    // state anew, then the message.
    bool neuLaden = false;
};
// Saves a team (TeamID 0: a new one) with DelKZ 0. A refused reserve gives the
// message and writes nothing. An existing team is compared with g inside the write
// transaction: changed or deleted meanwhile, nothing is written and the refusal
// says so. A failed save has shown the common error message. On success TeamID
// holds the saved team's key.
Ergebnis SpeichereTeam(clsTeam &team, int &TeamID, const QString &Bezeichnung, const QString &Zeitreserve,
                       const GeladenerDatensatz &g = {});

// May the team be deleted? Refused (with its message) while an employee of the team
// is employed today or later, by what this workstation has read; asked before the
// question, and again in the deletion itself.
AdminMeldung PruefeLoeschen(clsMitarbeiter &mitarbeiter, int TeamID);
// The team as the tree lists it, by its name alone: what a delete compares when the
// team frame shows another record.
GeladenerDatensatz TeamWieGelistet(int TeamID, const QString &Name);

// Marks the team deleted (DelKZ 1); the row and its name stay. Inside the write
// transaction it checks again, on what is stored: the team must still be listed
// (else the refusal says it was deleted meanwhile), it must be stored as g holds it
// (its name and reserve as the team frame loaded them, or its name as the tree
// lists it; else the refusal says another workstation changed it), and no employee
// of it may be employed after the start of Heute (else the refusal of
// PruefeLoeschen). The messages name the team by g.name. An empty g compares
// nothing but the listing.
Ergebnis LoescheTeam(clsTeam &team, int TeamID, const GeladenerDatensatz &g, const QDate &Heute);
// The same for a team that the caller names only (another workstation's delete).
Ergebnis LoescheTeam(clsTeam &team, int TeamID, const QString &Name, const QDate &Heute);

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
    QString team;                     // name of the selected team, for the messages
};

// The employee as stored now, for the employee frame: its stand first (the
// columns of Mitarbeiter the frame shows and saves, the weekday hours of
// MitarbeiterZeiten, password, rights and performance index of MitarbeiterQD; not
// the flex-time balance, which every clocking moves), then the employee object's
// record read afresh. False when the employee is not found; g is then unchanged.
bool Lade(clsData &db, clsMitarbeiter &mitarbeiter, int MitarbeiterID, GeladenerDatensatz &g);

// The five checks in order; the first that fails gives its message (and the field
// to focus), nothing is written.
AdminMeldung Pruefe(clsMitarbeiter &mitarbeiter, int MitarbeiterID, const Eingabe &e);

// Checks, converts and saves through clsMitarbeiter::SaveMitarbeiter. Inside the
// save's write transaction, before anything is written: an existing employee is
// compared with g (changed or deleted meanwhile: refused), the chosen team must
// still be listed (deleted meanwhile: refused), and no other employee employed
// today or later may hold the password as stored now (given to someone at another
// workstation meanwhile: refused with the password message). On success
// MitarbeiterID holds the saved employee's key. A failed save has shown the
// common error message.
struct Ergebnis {
    bool gespeichert = false;
    AdminMeldung meldung;
    // Refused because of another workstation's change: the window shows the stored
    // state anew, then the message.
    bool neuLaden = false;
};
Ergebnis Speichere(clsMitarbeiter &mitarbeiter, int &MitarbeiterID, const Eingabe &e,
                   const GeladenerDatensatz &g = {});

} // namespace MitarbeiterService
