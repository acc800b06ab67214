/*
 * Formats, reads and steps month texts of the form month/year. A step goes through Lesen and
 * QDate, so text that cannot be read comes back unchanged.
 */
#include "Monatstext.h"

#include <QStringList>

namespace Monatstext {

namespace {
// A whole number in digits with blanks around it; -1 otherwise.
int zahl(const QString &teil, int *ziffern)
{
    const QString t = teil.trimmed();
    // Anything longer than nine digits is refused so that toInt stays within int range. Signs and
    // inner blanks fail the digit test.
    if (t.isEmpty() || t.size() > 9)
        return -1;
    for (const QChar c : t)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return -1;
    *ziffern = t.size();
    return t.toInt();
}
} // namespace

QString Text(int monat, int jahr) { return QStringLiteral("%1/%2").arg(monat).arg(jahr); }
QString Text(const QDate &tag) { return Text(tag.month(), tag.year()); }

std::optional<Monat> Lesen(const QString &text)
{
    const QStringList teile = text.split(QLatin1Char('/'));
    if (teile.size() != 2)
        return std::nullopt;
    int zm = 0, zj = 0;
    const int m = zahl(teile[0], &zm);
    const int j = zahl(teile[1], &zj);
    // The year must have exactly four digit characters, so "5/24" is unreadable while "5/0999"
    // passes as year 999.
    if (m < 1 || m > 12 || zj != 4 || j < 1)
        return std::nullopt;
    return Monat{m, j};
}

QString Schritt(const QString &text, int richtung)
{
    const auto m = Lesen(text);
    if (!m)
        return text;
    // Only the sign of richtung counts, so stepping "12/2024" by +1 gives "1/2025".
    return Text(m->ersterTag().addMonths(richtung < 0 ? -1 : 1));
}

std::optional<Monat> Pruefen(const QString &text) { return Lesen(text); }

} // namespace Monatstext
