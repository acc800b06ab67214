#pragma once
// Whether an employee is employed on a day, by his start (Mitarbeiter.Von) and his
// end of employment (Mitarbeiter.Bis). Every figure that stands for a day's target
// hours asks this before it takes the day's plan: before the start and after the
// end an employee has no target, whatever the roster still holds for those days.
//
// Both dates are compared without their time of day: the employee administration
// stores the end with 23:59:59, the scheduling application may store it at
// midnight, and either way the last day belongs to the employment. An empty value
// sets no limit on its side, as the open ends 01.01.1753 and 01.01.2200 do.

#include <QDate>
#include <QVariant>

namespace Beschaeftigung {

// True when Datum lies from the date of Von to the date of Bis, both included.
bool AmTag(const QVariant &Von, const QVariant &Bis, const QDate &Datum);

} // namespace Beschaeftigung
