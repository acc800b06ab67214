#pragma once
// The daily journal's "Drucken": closes an open printed journal, opens it anew,
// hands it the seven header parameters and the day's attendances and work
// bookings of the employee, and shows the first page. An error shows the common
// error message; the report window keeps what it received so far.

#include "TagesjournalDruck.h"

#include <QDate>

class frmDruckvorschau;

namespace TagesjournalUebergabe {
// Nothing happens for mitarbeiterID < 1 or an invalid date. Returns the window.
frmDruckvorschau *Drucken(int mitarbeiterID, const QDate &datum, const TagesjournalDruck::Kopf &kopf);
}
