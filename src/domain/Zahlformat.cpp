/*
 * Turns hour values and numbers in a format pattern into texts with a decimal comma. Stunden
 * writes two places and swaps the point for a comma. Runden2 rounds in two steps. Muster reads the
 * pattern's first section into counts of required and optional decimals, required integer digits
 * and a grouping flag, then builds the text from a fixed-point string of the absolute value.
 */
#include "Zahlformat.h"

#include <QLocale>
#include <QRegularExpression>
#include <cmath>

namespace Zahlformat {

QString Stunden(double v)
{
    QString s = QString::number(v, 'f', 2);
    // A small negative value that rounds to zero, such as -0.004, gives "-0.00".
    if (s == QLatin1String("-0.00"))
        s = QStringLiteral("0.00");
    s.replace(QLatin1Char('.'), QLatin1Char(','));
    return s;
}

double Runden2(double v)
{
    // Half to even on the hundredths; a stored single value is taken as written.
    const double skaliert = std::round(v * 1e6) / 1e4;   // drop float noise below 1e-6
    // nearbyint uses the default rounding mode, round to nearest with ties to even. For example,
    // 2.675 becomes 267.5 after the first step, then 268, so the result is 2.68. The value 0.125
    // becomes 12.5, then 12, so the result is 0.12.
    return std::nearbyint(skaliert) / 100.0;
}

QString StundenGerundet(double v) { return Stunden(Runden2(v)); }

QString Muster(double wert, const QString &format)
{
    const QLocale de(QLocale::German, QLocale::Germany);
    if (format.isEmpty()) {
        // The German locale gives four decimals, and the loop then strips trailing zeros and a
        // bare comma: 1.5 becomes "1,5000" and then "1,5".
        QString s = de.toString(wert, 'f', 4);
        while (s.contains(QLatin1Char(',')) && (s.endsWith(QLatin1Char('0')) || s.endsWith(QLatin1Char(','))))
            s.chop(1);
        return s;
    }
    // The first section of the format only (a format may give one for negatives).
    const QString teil = format.section(QLatin1Char(';'), 0, 0);
    const int punkt = teil.indexOf(QLatin1Char('.'));
    const QString vorne = punkt >= 0 ? teil.left(punkt) : teil;
    const QString hinten = punkt >= 0 ? teil.mid(punkt + 1) : QString();
    // For the pattern "#,##0.0#" the counts are mindestens 1, hoechstens 2, ganzStellen 1 and
    // gruppiert true.
    const int mindestens = int(hinten.count(QLatin1Char('0')));
    const int hoechstens = mindestens + int(hinten.count(QLatin1Char('#')));
    const int ganzStellen = int(vorne.count(QLatin1Char('0')));
    const bool gruppiert = vorne.contains(QLatin1Char(','));

    QString zahl = QString::number(std::abs(wert), 'f', hoechstens);
    if (hoechstens > mindestens && zahl.contains(QLatin1Char('.'))) {
        // Optional decimals are trimmed down to the required count: 2.5 under "0.0#" becomes
        // "2.50" and then "2.5".
        while (zahl.endsWith(QLatin1Char('0')) && zahl.size() - zahl.indexOf(QLatin1Char('.')) - 1 > mindestens)
            zahl.chop(1);
        if (zahl.endsWith(QLatin1Char('.')))
            zahl.chop(1);
    }
    QString ganz = zahl.section(QLatin1Char('.'), 0, 0);
    const QString bruch = zahl.contains(QLatin1Char('.')) ? zahl.section(QLatin1Char('.'), 1) : QString();
    // A whole part with no required digit drops a lone zero: 0.5 under "#.00" gives ",50".
    if (ganz == QLatin1String("0") && ganzStellen == 0)
        ganz.clear();
    while (ganz.size() < ganzStellen)
        ganz.prepend(QLatin1Char('0'));
    if (gruppiert) {
        // A thousands point goes in every three digits counted from the right: "1234567" becomes
        // "1.234.567".
        for (int i = ganz.size() - 3; i > 0; i -= 3)
            ganz.insert(i, QLatin1Char('.'));
    }
    QString s = ganz;
    if (!bruch.isEmpty())
        s += QLatin1Char(',') + bruch;
    // The sign is written only when a nonzero digit remains, so -0.001 under "0.00" gives "0,00".
    const bool negativ = wert < 0 && s.contains(QRegularExpression(QStringLiteral("[1-9]")));
    return negativ ? QLatin1Char('-') + s : s;
}

} // namespace Zahlformat
