#pragma once
// The mouse on the two absence views as pure rules over the grid's texts (no
// widgets): the date of a day cell, the tool tip, where a marking starts, and
// what a release hands to the entry panel (a new absence of one day or of a run
// of days, or the absences of a day to list). The cell texts are those that
// Ausfallansichten.h lays down.
//
// Month grid: rows 0-2 headers, employees from row 3; columns 0-6 fixed (0 the
// employee id), days from column 7; a day column's date is its row 1 text, the
// month number on the second line of its row 2 text and the year of the build.
// Year grid: row 0 and column 0 headers; row m = month m, column d = day d.
//
// The marking start (column and row of the last left press on a free day of
// either grid) belongs to the window; column 0 and row 0 before any such press.

#include <QDate>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

namespace AusfallMaus {

using ZellText = std::function<QString(int row, int col)>;
using FeiertagFunktion = std::function<QString(const QDate &)>;

struct Gitter {
    ZellText Text;
    int Zeilen = 0;
    int Spalten = 0;
    QString JahrText;      // the year of the last build
};

struct Markierung {
    int Spalte = 0;
    int Zeile = 0;
};

// One entry of the absence list.
struct Eintrag {
    QString Text;
    int LfdNr = 0;
    QString AsID;          // position 10 of the row text
    int MitarbeiterID = 0; // position 1: the employee the view showed it for
};

struct Freigabe {
    enum Art { Nichts, Neu, Oeffnen };
    Art art = Nichts;
    QString MitarbeiterID;                 // month view: column 0 of the released row
    // Neu: one day (hours mode) or a run of days (days mode).
    bool EinTag = false;
    std::optional<QDate> Datum;            // one day, when its date is valid
    std::optional<QDate> Von, Bis;         // a run, when both dates are valid
    // Oeffnen: the whole list, "<neuer Eintrag>" first where it stays; the last is chosen.
    QList<Eintrag> Eintraege;
    QString AsID;                          // month view: the series id after listing ("" for none)
};

// --- pieces of an absence row text ---
// Positions 3 and 5 both valid times.
bool IstStundenZeile(const QString &Zeile);
// "Ausfall am D von HH:MM Uhr bis HH:MM Uhr Grund:R" or "Ausfall vom D1 bis D2 Grund:R".
QString EintragText(const QString &Zeile);
// The list for a day with absences: "<neuer Eintrag>", then each hours row; a
// whole-days row first empties the list.
QList<Eintrag> Eintraege(const QList<QString> &Zeilen);
// The tool tip of a day cell holding absences, after its date text.
QString AusfallTip(const QString &Datum, const QString &Zelle);

// --- month view ---
namespace Monat {
constexpr int ErsteZeile = 3;
constexpr int ErsteSpalte = 7;
// The date of a day column; invalid for other columns and dates that do not exist.
QDate SpaltenDatum(const Gitter &g, int Spalte);
bool IstTageszelle(const Gitter &g, int Zeile, int Spalte);
// A left press: the marking start when it falls on a free day.
std::optional<Markierung> Druecken(const Gitter &g, int Zeile, int Spalte);
QString Tooltip(const Gitter &g, int Zeile, int Spalte, const FeiertagFunktion &IsFeiertag);
Freigabe Loslassen(const Gitter &g, int Zeile, int Spalte, const Markierung &Start);
} // namespace Monat

// --- year view ---
namespace Jahr {
// Invalid outside rows 1-12 / columns 1-31 and for days that do not exist.
QDate ZellDatum(const Gitter &g, int Zeile, int Spalte);
bool IstDatenbereich(int Zeile, int Spalte);
std::optional<Markierung> Druecken(const Gitter &g, int Zeile, int Spalte);
QString Tooltip(const Gitter &g, int Zeile, int Spalte, const FeiertagFunktion &IsFeiertag);
Freigabe Loslassen(const Gitter &g, int Zeile, int Spalte, const Markierung &Start);
} // namespace Jahr

} // namespace AusfallMaus
