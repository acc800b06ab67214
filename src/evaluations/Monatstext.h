#pragma once
// The month text of the month-based evaluation dialogs: month number without a
// leading zero, "/", four-digit year ("5/2024"). Read, stepped and checked here;
// the dialogs only show it.
//
// A text is readable when it has exactly one "/", both parts are whole numbers in
// digits (blanks around allowed), the month lies in 1..12 and the year has four
// digits. Anything else is unreadable: a step leaves it as it is, the check of a
// run warns "Bitte geben Sie einen gültigen Monat ein.".

#include <QDate>
#include <QString>
#include <optional>

namespace Monatstext {

inline const QString Warnung = QStringLiteral("Bitte geben Sie einen gültigen Monat ein.");

struct Monat {
    int monat = 0;
    int jahr = 0;
    QDate ersterTag() const { return QDate(jahr, monat, 1); }
    QDate letzterTag() const { return ersterTag().addMonths(1).addDays(-1); }
};

// The text of a month ("3/2024").
QString Text(int monat, int jahr);
QString Text(const QDate &tag);
// The month of a readable text.
std::optional<Monat> Lesen(const QString &text);
// ">" (+1) and "<" (-1): the following or preceding month; unreadable text unchanged.
QString Schritt(const QString &text, int richtung);
// The check of a run: the month's first and last day, or nothing (warn with Warnung).
std::optional<Monat> Pruefen(const QString &text);

} // namespace Monatstext
