#pragma once
// The date the working-time windows take as "today". The services take it as an
// argument; the windows ask here, so tests can move it.

#include <QDate>
#include <QVariant>
#include <functional>

namespace Arbeitszeit {

using HeuteFunktion = std::function<QDate()>;
// Empty: the workstation's date.
void SetHeute(HeuteFunktion heute);
QDate Heute();

// Open-ended validity is stored as this date.
inline QDate OffenesEnde() { return QDate(2200, 1, 1); }
// The zero day on which times of day are stored.
inline QDate NullTag() { return QDate(1899, 12, 30); }

// The date of a stored validity bound (GVon, GBis, Von, Bis); invalid when empty.
QDate Datum(const QVariant &Wert);

} // namespace Arbeitszeit
