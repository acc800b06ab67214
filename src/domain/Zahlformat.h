#pragma once
// Number texts shared by windows and reports: hours "#0.00" with a decimal comma,
// the two-place rounding (half to even) of hour figures before they are written or
// added up, and numbers in a format pattern of the scheduling application (the
// work-unit pattern AWFaktorFormat).

#include <QString>

namespace Zahlformat {

// "#0.00" with a decimal comma, the value as it is ("-0,00" reads "0,00").
QString Stunden(double v);
// Rounded half to even to two places.
double Runden2(double v);
// Stunden(Runden2(v)).
QString StundenGerundet(double v);

// A number in a pattern of digit placeholders "0" (always written) and "#" (written
// when needed), a point as the decimal separator and an optional "," for thousands
// ("0.0", "#0.00", "#,##0.0"; a part after ";" is ignored); written with a decimal
// comma. The empty pattern gives the general form (up to four decimals).
QString Muster(double wert, const QString &format);

} // namespace Zahlformat
