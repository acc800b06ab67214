#pragma once
// Target against actual hours for one month, for one employee or every employee of
// the dialog's list: per employee and day the duty roster's target hours (none
// before the employee's start or after his end of employment), the attendance
// hours without pauses, their difference, order work, up to four shown actions
// (slots 6 to 9), idle time, vacation, holidays, flex time, other absences and
// overtime; then the month's totals row. All arithmetic in fixed point.
//
// One run reads the actions and five sets (target hours with the employee's start
// and end of employment, attendances, order work, other actions, absences), each
// once for all employees, indexes them by employee and day, asks the holiday object
// once per day and reads IgnorSollStundenFeiertage once.

#include "MitarbeiterCurrency.h"
#include "Recordset.h"

#include <QDate>
#include <QPair>
#include <QString>
#include <QVector>
#include <memory>

namespace SollIstAuswertung {

inline const QString AlleMitarbeiter = QStringLiteral("<alle Mitarbeiter>");

struct Eintrag {
    QString text;     // "Nachname, Vorname"
    int id = 0;
};

struct Ergebnis {
    // SollIstZeilen: ZeilenTyp, Datum, Mitarbeiter, MitarbeiterID, SOLL, IST, Diff,
    // Auftragsarbeit, A1..A4 (shown ones only), Leerlauf, Urlaub, Feiertag, Flexzeit,
    // SonstiegerAusfall, Gesamt. Hours as decimal numbers holding the fixed-point
    // values exactly (four decimals).
    std::shared_ptr<Recordset> Zeilen;
    // Mitarbeiter, Monat, Jahr, ShowTaetigkeit1..4, in this order.
    QVector<QPair<QString, QString>> Parameter;
    int Abfragen = 0;     // queries sent
};

// The dialog's list below "<alle Mitarbeiter>": employees of every team employed on
// heute, by name. False after an error (reported by the domain object).
bool Mitarbeiterliste(const QDate &heute, QVector<Eintrag> &liste);
// The list index to preselect (0 = "<alle Mitarbeiter>", k = liste[k - 1]) for the
// logged-in employee.
int Vorauswahl(const QVector<Eintrag> &liste, int aktuellerBenutzerID);

// One run. nummer 0 evaluates every listed employee; auswahlText is the chosen
// entry's text. False after a database error (reported, connection released).
bool Berechnen(int monat, int jahr, int nummer, const QString &auswahlText, const QVector<Eintrag> &liste,
               Ergebnis &aus);

// Names of the action columns A1..A4 from the slots 6..9 ("" = not shown).
QStringList SpaltenNamen(const Recordset &taetigkeiten);

} // namespace SollIstAuswertung
