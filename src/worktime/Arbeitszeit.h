#pragma once
// The date the working-time windows take as "today". The services take it as an
// argument; the windows ask here, so tests can move it.

#include "Datenstand.h"

#include <QDate>
#include <QString>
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

// A model as its window shows it: the stand its save compares and the name the
// refusal gives it (the name as loaded, not as typed since).
struct Stand {
    Datenstand stand;
    QString name;
};

// A model the save points to that another workstation ended meanwhile, so that it
// is no longer offered where it was chosen; `was` e.g. "Die Tagesarbeitszeit „Früh“".
QString MeldungModellBeendet(const QString &was);

} // namespace Arbeitszeit
