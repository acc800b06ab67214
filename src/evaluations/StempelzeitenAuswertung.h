#pragma once
// An employee's punch times for one month as print lines StempelzeitenZeilen
// (ZeilenTyp, Spalte1 .. Spalte6, Stunden, Soll, Ist, Diff): per day with a valid
// attendance a day header (target, none before the employee's start or after his
// end of employment; actual; difference), then per attendance
// "kommt", its activities (cancelled ones as kind 5), "geht" or "kein Schichtende
// gebucht", and a separator (8 within the day, 9 after its last attendance).
// Four queries per run; activities are matched to attendances in one forward pass.

#include "Recordset.h"

#include <QDate>
#include <QPair>
#include <QString>
#include <QVector>
#include <memory>

namespace StempelzeitenAuswertung {

struct Ergebnis {
    std::shared_ptr<Recordset> Zeilen;            // StempelzeitenZeilen
    QVector<QPair<QString, QString>> Parameter;   // DatumVon, DatumBis, Mitarbeiter
    int Abfragen = 0;
};

// "#0.00" with a decimal comma, the value as it is.
QString Format(double v);
// Rounded half to even to two places first (row hours and sums).
QString FormatGerundet(double v);
double Runden2(double v);

// One run for the month of monat/jahr. False after a database error (reported,
// connection released).
bool Berechnen(int mitarbeiterID, const QString &mitarbeiterText, int monat, int jahr, Ergebnis &aus);

} // namespace StempelzeitenAuswertung
