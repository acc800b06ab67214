#pragma once
// Figures of the absence windows (hours, vacation days) as text: read from what a
// user typed and written as plain decimal text with the decimal comma, without
// grouping and without trailing zeros, always through the fixed-point Currency.

#include "MitarbeiterCurrency.h"

#include <QString>
#include <optional>

namespace Zahlen {

// "8", "4,5", "-3", "0,0001"; never "8,0" or "4,50".
QString Text(Currency c);
// A decimal number: optional blanks, an optional sign, digits with at most one
// decimal separator ("," or "."), at least one digit. nullopt for anything else
// and for a figure outside the fixed-point range.
std::optional<Currency> Lesen(const QString &text);
// Lesen, 0 for anything that is not a number.
inline Currency LesenOderNull(const QString &text) { return Lesen(text).value_or(Currency()); }

} // namespace Zahlen
