#pragma once
// The log of one employee's flex-time account over a range of days: every entry of
// FlexzeitProtokoll whose day lies in the range becomes one print line of the row
// set FlexzeitProtokollZeilen (ZeilenTyp, Spalte1 .. Spalte10), sorted by the day
// concerned or by the time of change. Entries whose changer is no employee (0,
// nobody logged in, or a removed employee) are listed with an empty changer cell.

#include "Recordset.h"

#include <QDate>
#include <QPair>
#include <QString>
#include <QVector>
#include <memory>

namespace FlexzeitProtokollAuswertung {

enum class Sortierung { BetroffenesDatum = 0, DatumDerAenderung = 1 };

struct Ergebnis {
    std::shared_ptr<Recordset> Zeilen;            // FlexzeitProtokollZeilen
    QVector<QPair<QString, QString>> Parameter;   // DatumVon, DatumBis, Mitarbeiter
};

// The code printed for a change type ("SB" .. "MS", " " for anything else).
QString Code(const QVariant &aType);
// "#0.00" with a decimal comma; "" for no value.
QString Stunden(const QVariant &v);

// One run. False after a database error (reported through the common error
// message, connection released).
bool Berechnen(int mitarbeiterID, const QString &mitarbeiterText, const QDate &von, const QDate &bis,
               Sortierung sort, Ergebnis &aus);

} // namespace FlexzeitProtokollAuswertung
