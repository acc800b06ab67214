#pragma once
// The list of open bookings without a window: for a date range and one employee
// (or all), every planned working day that is no holiday and has neither a valid
// shift nor an absence covering it ("Schichtbuchung fehlt"), and every valid
// shift without end ("Schichtende nicht gebucht"). Four reads; days matched in
// memory by employee and date.

#include <QDate>
#include <QString>
#include <QVector>

namespace Korrekturliste {

struct Zeile {
    int MitarbeiterID = 0;
    QDate Datum;
    QString Mitarbeiter;   // "Nachname, Vorname" (the surname alone without a first name)
    QString Schicht;       // the day model's name; "" for open shifts found without plan
    QString Problem;
};

inline const QString SchichtbuchungFehlt = QStringLiteral("Schichtbuchung fehlt");
inline const QString SchichtendeFehlt = QStringLiteral("Schichtende nicht gebucht");

// Rows newest date first. MitarbeiterID 0 = every employee. False after a
// database error (reported); the rows found until then stay in Zeilen.
bool Erstellen(int MitarbeiterID, const QDate &Von, const QDate &Bis, QVector<Zeile> &Zeilen);

// "Mo 02.03.2009": the German weekday abbreviation and the date.
QString DatumText(const QDate &Datum);
// The date of such a text (after its first blank), null when there is none.
QDate DatumAusText(const QString &Text);

} // namespace Korrekturliste
