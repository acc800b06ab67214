/*
 * Converts Currency figures to and from decimal text with four fixed decimal places, working on
 * the raw integer (raw 45000 stands for 4,5). Text splits the magnitude into a whole and a
 * fractional part; Lesen scans the text once, character by character, and builds the raw value
 * from it.
 */
#include "Zahlen.h"

#include <limits>

namespace Zahlen {

QString Text(Currency c)
{
    const qint64 raw = c.raw();
    const bool negativ = raw < 0;
    // The magnitude as an unsigned figure, so the smallest value has one too.
    const quint64 betrag = negativ ? quint64(0) - quint64(raw) : quint64(raw);
    QString s = QString::number(betrag / 10000);
    // The four places are padded with zeros and trailing zeros are then dropped: raw 45000 gives
    // "5000", then "5", so "4,5"; raw 40000 leaves nothing and gets no comma.
    QString bruch = QStringLiteral("%1").arg(betrag % 10000, 4, 10, QLatin1Char('0'));
    while (bruch.endsWith(QLatin1Char('0')))
        bruch.chop(1);
    if (!bruch.isEmpty())
        s += QLatin1Char(',') + bruch;
    if (negativ)
        s.prepend(QLatin1Char('-'));
    return s;
}

std::optional<Currency> Lesen(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    int i = 0;
    bool negativ = false;
    if (t[0] == QLatin1Char('-') || t[0] == QLatin1Char('+')) {
        negativ = t[0] == QLatin1Char('-');
        ++i;
    }
    quint64 ganz = 0;
    quint64 bruch = 0;
    int bruchStellen = 0;
    bool komma = false;
    bool ziffer = false;
    bool rundenAuf = false;
    for (; i < t.size(); ++i) {
        const QChar ch = t[i];
        if (ch == QLatin1Char(',') || ch == QLatin1Char('.')) {
            if (komma)
                return std::nullopt;
            komma = true;
            continue;
        }
        // Only ASCII digits pass, since other Unicode digits have codes above '9'.
        if (!ch.isDigit() || ch.unicode() > '9')
            return std::nullopt;
        ziffer = true;
        const int d = ch.unicode() - '0';
        if (!komma) {
            // Refuses a whole part too large for the raw range before it is multiplied by 10.
            if (ganz > (quint64(std::numeric_limits<qint64>::max()) / 10000 - 9) / 10)
                return std::nullopt;
            ganz = ganz * 10 + d;
        } else if (bruchStellen < 4) {
            bruch = bruch * 10 + d;
            ++bruchStellen;
        } else if (bruchStellen == 4) {
            rundenAuf = d >= 5;   // half away from zero at the fifth place
            ++bruchStellen;
        }
    }
    if (!ziffer)
        return std::nullopt;
    // Pads the fraction to four places: "4,5" gives bruch 5000 and so raw 45000.
    while (bruchStellen < 4) {
        bruch *= 10;
        ++bruchStellen;
    }
    qint64 raw = qint64(ganz * 10000 + bruch + (rundenAuf ? 1 : 0));
    return Currency::fromRaw(negativ ? -raw : raw);
}

} // namespace Zahlen
