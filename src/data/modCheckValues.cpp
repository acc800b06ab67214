/*
 * Pure conversions for typed text, with no widgets. Key filters let the editing shortcuts through,
 * map a few separators to the one the field expects, and end in DigitTail. KonvertiereDatumZeit
 * tries a time alone, then a date alone, then a date followed by a time; TextToDatum and IsDatum
 * build on it. IsDatumGueltig and IsZeitGueltig first require that conversion to succeed, then
 * split the text again on "." or ":" for narrower checks. Numbers go through ZahlTeile and
 * SkalierteZahl, which turns the decimal digits into a scaled 128-bit integer rounded half to
 * even; LeseGanzzahl uses scale 0 and LeseZehntausendstel scale 4.
 */
#include "modCheckValues.h"

#include <QRegularExpression>

#include <limits>

namespace modCheckValues {

namespace {

constexpr int KeyCtrlA = 1;
constexpr int KeyCtrlC = 3;
constexpr int KeyCtrlV = 22;
constexpr int KeyCtrlX = 24;
constexpr int KeyCtrlY = 25;
constexpr int KeyCtrlZ = 26;
constexpr int KeyEnter = 13;
constexpr int KeyBack = 8;

// The editing shortcuts a field keeps: select all, copy, paste, cut, undo and redo.
bool IsEditierTaste(int k)
{
    return k == KeyCtrlA || k == KeyCtrlC || k == KeyCtrlV || k == KeyCtrlX || k == KeyCtrlY || k == KeyCtrlZ;
}
bool IsDigitKey(int k) { return k >= '0' && k <= '9'; }

// The common tail of the four digit filters: Enter, Backspace and digits pass.
int DigitTail(int k)
{
    if (k == KeyEnter || k == KeyBack)
        return k;
    if (IsDigitKey(k))
        return k;
    return 0;
}

// A part is numeric when it is a whole number, blanks around it allowed.
bool IsNumeric(const QString &part, qint64 *value)
{
    // At most 18 digits, so toLongLong cannot overflow a 64-bit value.
    static const QRegularExpression re(QStringLiteral("^\\s*([+-]?\\d{1,18})\\s*$"));
    const QRegularExpressionMatch m = re.match(part);
    if (!m.hasMatch())
        return false;
    bool ok = false;
    const qint64 v = m.captured(1).toLongLong(&ok);
    if (!ok)
        return false;
    if (value)
        *value = v;
    return true;
}

int JahrAusText(const QString &digits)
{
    const int y = digits.toInt();
    // One or two digits pivot at 30: "29" gives 2029, "30" gives 1930, "5" gives 2005. Longer
    // texts are taken as written.
    if (digits.size() <= 2)
        return y < 30 ? 2000 + y : 1900 + y;
    return y;
}

bool BaueDatum(int y, int m, int d, QDate *out)
{
    // A year below 100 is refused, so a three-digit text such as "099", which reads as 99, fails
    // here.
    if (y < 100 || y > 9999)
        return false;
    const QDate date(y, m, d);   // invalid for days that do not exist
    if (!date.isValid())
        return false;
    if (out)
        *out = date;
    return true;
}

bool KonvertiereDatum(const QString &t, QDate *out)
{
    // d.m.y, d/m/y, d-m-y (the same separator twice)
    static const QRegularExpression reDmy(QStringLiteral(
        "^\\s*(\\d{1,2})\\s*([./-])\\s*(\\d{1,2})\\s*\\2\\s*(\\d{1,4})\\s*$"));
    // d.m and d.m.  (current year)
    static const QRegularExpression reDm(QStringLiteral(
        "^\\s*(\\d{1,2})\\s*([./])\\s*(\\d{1,2})\\s*\\.?\\s*$"));
    static const QRegularExpression reIso(QStringLiteral(
        "^\\s*(\\d{4})-(\\d{1,2})-(\\d{1,2})\\s*$"));

    QRegularExpressionMatch m = reIso.match(t);
    if (m.hasMatch())
        return BaueDatum(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt(), out);
    m = reDmy.match(t);
    if (m.hasMatch())
        return BaueDatum(JahrAusText(m.captured(4)), m.captured(3).toInt(), m.captured(1).toInt(), out);
    m = reDm.match(t);
    // Only "." or "/" is allowed here, not "-". The year comes from the clock, so the result
    // depends on the day it runs.
    if (m.hasMatch())
        return BaueDatum(QDate::currentDate().year(), m.captured(3).toInt(), m.captured(1).toInt(), out);
    return false;
}

bool KonvertiereZeit(const QString &t, QTime *out)
{
    static const QRegularExpression re(QStringLiteral(
        "^\\s*(\\d{1,2})\\s*:\\s*(\\d{1,2})(?:\\s*:\\s*(\\d{1,2}))?\\s*$"));
    const QRegularExpressionMatch m = re.match(t);
    if (!m.hasMatch())
        return false;
    const int h = m.captured(1).toInt();
    const int mi = m.captured(2).toInt();
    // The seconds group is optional; when it is absent its length is 0 and the seconds become 0.
    const int s = m.capturedLength(3) > 0 ? m.captured(3).toInt() : 0;
    // No lower bound is needed, because the pattern admits no sign.
    if (h > 23 || mi > 59 || s > 59)
        return false;
    if (out)
        *out = QTime(h, mi, s);
    return true;
}

} // namespace

int CheckKeyDezimal(int KeyAscii)
{
    if (IsEditierTaste(KeyAscii))
        return KeyAscii;
    // Either key types the decimal comma.
    if (KeyAscii == '.')
        return ',';
    if (KeyAscii == ',' || KeyAscii == '-')
        return KeyAscii;
    return DigitTail(KeyAscii);
}

int CheckKeyDatum(int KeyAscii)
{
    if (IsEditierTaste(KeyAscii))
        return KeyAscii;
    if (KeyAscii == ',')
        return '.';
    if (KeyAscii == '.')
        return KeyAscii;
    return DigitTail(KeyAscii);
}

int CheckKeyZeit(int KeyAscii)
{
    if (IsEditierTaste(KeyAscii))
        return KeyAscii;
    if (KeyAscii == ',' || KeyAscii == '.')
        return ':';
    if (KeyAscii == ':')
        return KeyAscii;
    return DigitTail(KeyAscii);
}

int CheckKeyZahl(int KeyAscii)
{
    if (IsEditierTaste(KeyAscii))
        return KeyAscii;
    return DigitTail(KeyAscii);
}

int CheckKeyAnfuehrungszeichen(int KeyAscii)
{
    // Returning 0 swallows the key.
    if (KeyAscii == '\'' || KeyAscii == '"')
        return 0;
    return KeyAscii;
}

QString RemoveAnfuehrungszeichen(const QString &Text)
{
    QString s = Text;
    s.remove(QLatin1Char('\''));
    s.remove(QLatin1Char('"'));
    return s;
}

bool IsDatumGueltig(const QString &Text)
{
    QDate d;
    QTime t;
    // The conversion accepts forms that are refused below: a time alone (no valid date), d/m/y or
    // yyyy-mm-dd (no "."), d.m without a year (an empty or missing year part), and a date with a
    // time (the year part then holds blanks and the time).
    if (!KonvertiereDatumZeit(Text, &d, &t) || !d.isValid())
        return false;

    qsizetype pos = Text.indexOf(QLatin1Char('.'));
    if (pos < 0)
        return false;
    qint64 tag = 0;
    if (!IsNumeric(Text.left(pos), &tag) || tag > 31)
        return false;
    const QString rest = Text.mid(pos + 1);

    pos = rest.indexOf(QLatin1Char('.'));
    if (pos < 0)
        return false;
    qint64 monat = 0;
    if (!IsNumeric(rest.left(pos), &monat) || monat > 12)
        return false;

    qint64 jahr = 0;
    if (!IsNumeric(rest.mid(pos + 1), &jahr))
        return false;
    // Refuses three-digit years, leaving one, two or four digits.
    if (jahr < 0 || (jahr >= 100 && jahr <= 999))
        return false;
    return true;
}

bool IsZeitGueltig(const QString &Text)
{
    // A date with a time passes the conversion but fails below, because the text before the first
    // ":" is not numeric, so only a time alone is accepted.
    if (!KonvertiereDatumZeit(Text, nullptr, nullptr))
        return false;

    qsizetype pos = Text.indexOf(QLatin1Char(':'));
    if (pos < 0)
        return false;
    qint64 stunde = 0;
    if (!IsNumeric(Text.left(pos), &stunde) || stunde > 23)
        return false;
    const QString rest = Text.mid(pos + 1);

    // With only one ":", the remaining part is the minutes; with two, the last part is the
    // seconds, and both are checked against 59.
    QString letzter = rest;
    pos = rest.indexOf(QLatin1Char(':'));
    if (pos >= 0) {
        qint64 minute = 0;
        if (!IsNumeric(rest.left(pos), &minute) || minute > 59)
            return false;
        letzter = rest.mid(pos + 1);
    }
    qint64 wert = 0;
    if (!IsNumeric(letzter, &wert) || wert > 59)
        return false;
    return true;
}

bool KonvertiereDatumZeit(const QString &Text, QDate *Datum, QTime *Zeit)
{
    QDate d;
    // Starts at midnight, so a date alone reports 0:00 through *Zeit.
    QTime t(0, 0);
    bool ok = false;
    if (KonvertiereZeit(Text, &t)) {
        ok = true;            // a time alone: no date
    } else if (KonvertiereDatum(Text, &d)) {
        ok = true;
    } else {
        // a date, blanks, a time
        static const QRegularExpression reDt(QStringLiteral("^\\s*(\\S.*\\S)\\s+(\\d{1,2}:\\d{1,2}(?::\\d{1,2})?)\\s*$"));
        const QRegularExpressionMatch m = reDt.match(Text);
        ok = m.hasMatch() && KonvertiereDatum(m.captured(1), &d) && KonvertiereZeit(m.captured(2), &t);
        if (!ok)
            d = QDate();
    }
    if (!ok)
        return false;
    if (Datum)
        *Datum = d;
    if (Zeit)
        *Zeit = t;
    return true;
}

QDate TextToDatum(const QString &Text)
{
    QDate d;
    if (!KonvertiereDatumZeit(Text, &d, nullptr))
        return QDate();
    return d;
}

bool IsDatum(const QString &Text)
{
    return TextToDatum(Text).isValid();
}

QString DatumText(const QDate &Datum)
{
    return Datum.isValid() ? Datum.toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

namespace {

// Splits a typed number into sign, whole digits and fraction digits.
bool ZahlTeile(const QString &Text, bool *negativ, QString *ganz, QString *bruch)
{
    // Digits may be missing on one side, so ",5" and "5," are numbers; a sign or separator alone
    // is refused below.
    static const QRegularExpression re(QStringLiteral("^\\s*([+-]?)([0-9]*)(?:[.,]([0-9]*))?\\s*$"));
    const QRegularExpressionMatch m = re.match(Text);
    if (!m.hasMatch())
        return false;
    *ganz = m.captured(2);
    *bruch = m.captured(3);
    if (ganz->isEmpty() && bruch->isEmpty())
        return false;
    *negativ = m.captured(1) == QLatin1String("-");
    return true;
}

// The typed number scaled by 10^stellen and rounded half to even; false beyond 64 bits.
bool SkalierteZahl(const QString &Text, int stellen, qint64 *Wert)
{
    bool negativ = false;
    QString ganz, bruch;
    if (!ZahlTeile(Text, &negativ, &ganz, &bruch))
        return false;
    // Leading zeros carry no value; more digits than fit are an overflow.
    int erste = 0;
    while (erste < ganz.size() && ganz.at(erste) == QLatin1Char('0'))
        ++erste;
    ganz = ganz.mid(erste);
    // The check is made on the digit count before any arithmetic. For example, 16 whole digits at
    // scale 4 make 20 and are refused. Values of up to 19 digits that still exceed the 64-bit
    // range are caught after rounding.
    if (ganz.size() + stellen > 19)
        return false;
    // The fraction is padded or cut to exactly stellen digits. For "12,34567" at scale 4, the kept
    // digits are "3456" and the dropped ones "7", giving 123456, which rounds to 123457.
    const QString behalten = (bruch + QString(stellen, QLatin1Char('0'))).left(stellen);
    const QString rest = bruch.mid(stellen);
    __int128 betrag = 0;
    for (const QChar c : ganz + behalten)
        betrag = betrag * 10 + (c.unicode() - '0');
    // Rounding by the dropped digits: above one half up, exactly one half to even.
    if (!rest.isEmpty() && rest.at(0) >= QLatin1Char('5')) {
        bool genauHalb = rest.at(0) == QLatin1Char('5');
        for (int i = 1; genauHalb && i < rest.size(); ++i)
            genauHalb = rest.at(i) == QLatin1Char('0');
        // Example at scale 0: "12,5" is exactly half and 12 is even, so it stays 12; "13,5" gives
        // 14; "12,51" is above half and gives 13.
        if (!genauHalb || (betrag % 2) != 0)
            betrag += 1;
    }
    // The sign is applied after rounding the magnitude, so "-12,5" gives -12.
    if (negativ)
        betrag = -betrag;
    if (betrag > std::numeric_limits<qint64>::max() || betrag < std::numeric_limits<qint64>::min())
        return false;
    *Wert = static_cast<qint64>(betrag);
    return true;
}

} // namespace

bool IstZahl(const QString &Text)
{
    bool negativ = false;
    QString ganz, bruch;
    return ZahlTeile(Text, &negativ, &ganz, &bruch);
}

bool LeseGanzzahl(const QString &Text, qint64 *Wert, qint64 Min, qint64 Max)
{
    qint64 v = 0;
    // The range is checked after rounding, so "2147483647,4" passes as 2147483647.
    if (!SkalierteZahl(Text, 0, &v) || v < Min || v > Max)
        return false;
    if (Wert)
        *Wert = v;
    return true;
}

bool LeseZehntausendstel(const QString &Text, qint64 *Wert)
{
    qint64 v = 0;
    // "1,5" gives 15000; the only limit is the 64-bit range.
    if (!SkalierteZahl(Text, 4, &v))
        return false;
    if (Wert)
        *Wert = v;
    return true;
}

} // namespace modCheckValues
