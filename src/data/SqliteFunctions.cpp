// Access functions the program's SQL calls, registered on every SQLite connection.
// Dates are the stored texts "YYYY-MM-DD HH:MM:SS"; a time of day lies on 1899-12-30.

#include "SqliteFunctions.h"
#include "clsData.h"

#include <QDateTime>
#include <algorithm>
#include <cmath>
#include <sqlite3.h>

namespace {

QString argText(sqlite3_value *v)
{
    const unsigned char *t = sqlite3_value_text(v);
    return t ? QString::fromUtf8(reinterpret_cast<const char *>(t)) : QString();
}

bool isNullArg(sqlite3_value *v) { return sqlite3_value_type(v) == SQLITE_NULL; }

// Reads a date argument: stored text, "dd.mm.yyyy[ hh:mm[:ss]]", or "hh:mm[:ss]".
// Dates here are calendar values without a time zone (as in Access), so they are
// held in UTC: no hour is skipped or doubled when the clocks change.
QDateTime argDate(sqlite3_value *v)
{
    if (isNullArg(v))
        return {};
    const QString s = argText(v).trimmed();
    QDateTime dt = SqlForms::parseStored(s, Qt::UTC);
    if (dt.isValid())
        return dt;
    for (const char *fmt : {"dd.MM.yyyy HH:mm:ss", "dd.MM.yyyy HH:mm", "d.M.yyyy H:mm:ss", "d.M.yyyy H:mm"}) {
        dt = QDateTime::fromString(s, QLatin1String(fmt));
        if (dt.isValid())
            return QDateTime(dt.date(), dt.time(), Qt::UTC);
    }
    for (const char *fmt : {"dd.MM.yyyy", "d.M.yyyy"}) {
        const QDate d = QDate::fromString(s, QLatin1String(fmt));
        if (d.isValid())
            return QDateTime(d, QTime(0, 0), Qt::UTC);
    }
    for (const char *fmt : {"HH:mm:ss", "H:mm:ss", "HH:mm", "H:mm"}) {
        const QTime t = QTime::fromString(s, QLatin1String(fmt));
        if (t.isValid())
            return QDateTime(QDate(1899, 12, 30), t, Qt::UTC);
    }
    return {};
}

void resultText(sqlite3_context *ctx, const QString &s)
{
    const QByteArray b = s.toUtf8();
    sqlite3_result_text(ctx, b.constData(), b.size(), SQLITE_TRANSIENT);
}

void resultDate(sqlite3_context *ctx, const QDateTime &dt)
{
    if (!dt.isValid())
        sqlite3_result_null(ctx);
    else
        resultText(ctx, SqlForms::dateTimeText(dt));
}

// The text Access makes of a value when it joins it with "&" or converts it with CStr:
// NULL gives "", a date its regional form, a decimal number a comma.
QString accessText(sqlite3_value *v)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_NULL:
        return {};
    case SQLITE_FLOAT:
        return SqlForms::numberText(sqlite3_value_double(v));
    case SQLITE_TEXT: {
        const QString s = argText(v);
        if (s.size() == 19 && s.at(10) == QLatin1Char(' ')) {
            const QDateTime dt = SqlForms::parseStored(s, Qt::UTC);
            if (dt.isValid())
                return SqlForms::displayText(dt);
        }
        return s;
    }
    default:
        return argText(v);
    }
}

QDateTime nowLocal()
{
    const QDateTime n = QDateTime::currentDateTime();
    return QDateTime(n.date(), QTime(n.time().hour(), n.time().minute(), n.time().second()), Qt::UTC);
}

#define DATE_PART(name, expr)                                                         \
    void name(sqlite3_context *ctx, int, sqlite3_value **argv)                        \
    {                                                                                 \
        const QDateTime d = argDate(argv[0]);                                         \
        if (!d.isValid()) {                                                           \
            sqlite3_result_null(ctx);                                                 \
            return;                                                                   \
        }                                                                             \
        sqlite3_result_int(ctx, expr);                                                \
    }

DATE_PART(fnYear, d.date().year())
DATE_PART(fnMonth, d.date().month())
DATE_PART(fnDay, d.date().day())
DATE_PART(fnHour, d.time().hour())
DATE_PART(fnMinute, d.time().minute())
DATE_PART(fnSecond, d.time().second())

// weekday(d[, firstday]): 1 = Sunday by default, as in Access; firstday 2 = Monday.
void fnWeekday(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    const QDateTime d = argDate(argv[0]);
    if (!d.isValid()) {
        sqlite3_result_null(ctx);
        return;
    }
    const int first = argc > 1 && !isNullArg(argv[1]) ? sqlite3_value_int(argv[1]) : 1;
    const int sundayBased = d.date().dayOfWeek() % 7 + 1;     // Sunday 1 .. Saturday 7
    sqlite3_result_int(ctx, (sundayBased - first + 7) % 7 + 1);
}

void fnDateValue(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    const QDateTime d = argDate(argv[0]);
    resultDate(ctx, d.isValid() ? QDateTime(d.date(), QTime(0, 0), Qt::UTC) : QDateTime());
}

void fnTimeValue(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    const QDateTime d = argDate(argv[0]);
    resultDate(ctx, d.isValid() ? QDateTime(QDate(1899, 12, 30), d.time(), Qt::UTC) : QDateTime());
}

void fnNow(sqlite3_context *ctx, int, sqlite3_value **) { resultDate(ctx, nowLocal()); }
void fnDate(sqlite3_context *ctx, int, sqlite3_value **) { resultDate(ctx, QDateTime(QDate::currentDate(), QTime(0, 0), Qt::UTC)); }
void fnTime(sqlite3_context *ctx, int, sqlite3_value **) { resultDate(ctx, QDateTime(QDate(1899, 12, 30), nowLocal().time(), Qt::UTC)); }

void fnCDate(sqlite3_context *ctx, int, sqlite3_value **argv) { resultDate(ctx, argDate(argv[0])); }

void fnDateSerial(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    QDate d(sqlite3_value_int(argv[0]), 1, 1);
    d = d.addMonths(sqlite3_value_int(argv[1]) - 1).addDays(sqlite3_value_int(argv[2]) - 1);
    resultDate(ctx, QDateTime(d, QTime(0, 0), Qt::UTC));
}

void fnTimeSerial(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    const qint64 secs = qint64(sqlite3_value_int(argv[0])) * 3600 + qint64(sqlite3_value_int(argv[1])) * 60
        + sqlite3_value_int(argv[2]);
    resultDate(ctx, QDateTime(QDate(1899, 12, 30), QTime(0, 0), Qt::UTC).addSecs(secs));
}

QDateTime addInterval(const QString &iv, qint64 n, const QDateTime &d)
{
    const QString i = iv.toLower();
    if (i == QLatin1String("yyyy"))
        return d.addYears(int(n));
    if (i == QLatin1String("q"))
        return d.addMonths(int(n * 3));
    if (i == QLatin1String("m"))
        return d.addMonths(int(n));
    if (i == QLatin1String("d") || i == QLatin1String("y") || i == QLatin1String("w"))
        return d.addDays(n);
    if (i == QLatin1String("ww"))
        return d.addDays(n * 7);
    if (i == QLatin1String("h"))
        return d.addSecs(n * 3600);
    if (i == QLatin1String("n"))
        return d.addSecs(n * 60);
    if (i == QLatin1String("s"))
        return d.addSecs(n);
    return {};
}

void fnDateAdd(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    const QDateTime d = argDate(argv[2]);
    if (!d.isValid() || isNullArg(argv[1])) {
        sqlite3_result_null(ctx);
        return;
    }
    resultDate(ctx, addInterval(argText(argv[0]), sqlite3_value_int64(argv[1]), d));
}

// datediff counts the boundaries crossed, as Access does.
void fnDateDiff(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    const QDateTime a = argDate(argv[1]);
    const QDateTime b = argDate(argv[2]);
    if (!a.isValid() || !b.isValid()) {
        sqlite3_result_null(ctx);
        return;
    }
    const QString i = argText(argv[0]).toLower();
    // Calendar arithmetic, as Access does it: a day has 1440 minutes, also when the
    // clocks change.
    auto mins = [](const QDateTime &x) {
        return x.date().toJulianDay() * 1440 + x.time().hour() * 60 + x.time().minute();
    };
    const qint64 dayA = a.date().toJulianDay(), dayB = b.date().toJulianDay();
    qint64 r = 0;
    if (i == QLatin1String("yyyy"))
        r = b.date().year() - a.date().year();
    else if (i == QLatin1String("q"))
        r = (b.date().year() * 4 + (b.date().month() - 1) / 3) - (a.date().year() * 4 + (a.date().month() - 1) / 3);
    else if (i == QLatin1String("m"))
        r = (b.date().year() * 12 + b.date().month()) - (a.date().year() * 12 + a.date().month());
    else if (i == QLatin1String("d") || i == QLatin1String("y"))
        r = dayB - dayA;
    else if (i == QLatin1String("w"))
        r = (dayB - dayA) / 7;
    else if (i == QLatin1String("ww"))
        r = (dayB - (b.date().dayOfWeek() % 7) - (dayA - (a.date().dayOfWeek() % 7))) / 7;
    else if (i == QLatin1String("h"))
        r = (mins(b) / 60) - (mins(a) / 60);
    else if (i == QLatin1String("n"))
        r = mins(b) - mins(a);
    else if (i == QLatin1String("s"))
        r = (dayB - dayA) * 86400 + (b.time().msecsSinceStartOfDay() / 1000 - a.time().msecsSinceStartOfDay() / 1000);
    else {
        sqlite3_result_null(ctx);
        return;
    }
    sqlite3_result_int64(ctx, r);
}

void fnLeft(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (isNullArg(argv[0])) {
        sqlite3_result_null(ctx);
        return;
    }
    resultText(ctx, argText(argv[0]).left(qMax(0, sqlite3_value_int(argv[1]))));
}

void fnRight(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (isNullArg(argv[0])) {
        sqlite3_result_null(ctx);
        return;
    }
    resultText(ctx, argText(argv[0]).right(qMax(0, sqlite3_value_int(argv[1]))));
}

void fnMid(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (isNullArg(argv[0])) {
        sqlite3_result_null(ctx);
        return;
    }
    const int start = qMax(1, sqlite3_value_int(argv[1]));
    const QString s = argText(argv[0]);
    resultText(ctx, argc > 2 ? s.mid(start - 1, qMax(0, sqlite3_value_int(argv[2]))) : s.mid(start - 1));
}

void fnLen(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (isNullArg(argv[0]))
        sqlite3_result_null(ctx);
    else
        sqlite3_result_int(ctx, int(argText(argv[0]).size()));
}

void fnUcase(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (isNullArg(argv[0]))
        sqlite3_result_null(ctx);
    else
        resultText(ctx, argText(argv[0]).toUpper());
}

void fnLcase(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (isNullArg(argv[0]))
        sqlite3_result_null(ctx);
    else
        resultText(ctx, argText(argv[0]).toLower());
}

void fnNz(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (!isNullArg(argv[0]))
        sqlite3_result_value(ctx, argv[0]);
    else if (argc > 1)
        sqlite3_result_value(ctx, argv[1]);
    else
        sqlite3_result_int(ctx, 0);
}

// isnull(x): Access's test (-1/0); isnull(x, y): SQL Server's replacement.
void fnIsNull(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (argc == 1) {
        sqlite3_result_int(ctx, isNullArg(argv[0]) ? -1 : 0);
        return;
    }
    sqlite3_result_value(ctx, isNullArg(argv[0]) ? argv[1] : argv[0]);
}

void fnInt(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (isNullArg(argv[0]))
        sqlite3_result_null(ctx);
    else
        sqlite3_result_int64(ctx, qint64(std::floor(sqlite3_value_double(argv[0]))));
}

void fnFix(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (isNullArg(argv[0]))
        sqlite3_result_null(ctx);
    else
        sqlite3_result_int64(ctx, qint64(std::trunc(sqlite3_value_double(argv[0]))));
}

void fnCLng(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (isNullArg(argv[0]))
        sqlite3_result_null(ctx);
    else
        sqlite3_result_int64(ctx, qint64(std::nearbyint(sqlite3_value_double(argv[0]))));
}

void fnCDbl(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (isNullArg(argv[0])) {
        sqlite3_result_null(ctx);
        return;
    }
    if (sqlite3_value_type(argv[0]) == SQLITE_TEXT) {
        QString s = argText(argv[0]).trimmed();
        s.replace(QLatin1Char(','), QLatin1Char('.'));
        sqlite3_result_double(ctx, s.toDouble());
        return;
    }
    sqlite3_result_double(ctx, sqlite3_value_double(argv[0]));
}

void fnCStr(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (isNullArg(argv[0]))
        sqlite3_result_null(ctx);
    else
        resultText(ctx, accessText(argv[0]));
}

// One operand of a "&" join.
void fnStr(sqlite3_context *ctx, int, sqlite3_value **argv) { resultText(ctx, accessText(argv[0])); }

// Access date pattern -> Qt pattern: m is the month, but the minute when it follows
// an h (separators between them allowed, as in "hh:mm"); n is the minute, h the hour.
QString qtDatePattern(const QString &pat)
{
    QString out;
    QChar lastLetter;
    for (int i = 0; i < pat.size();) {
        const QChar c = pat.at(i);
        int j = i;
        while (j < pat.size() && pat.at(j) == c)
            ++j;
        const int run = j - i;
        const QChar lc = c.toLower();
        if (lc == QLatin1Char('m'))
            out += QString(run, lastLetter == QLatin1Char('h') && run <= 2 ? QLatin1Char('m') : QLatin1Char('M'));
        else if (lc == QLatin1Char('n'))
            out += QString(run, QLatin1Char('m'));
        else if (lc == QLatin1Char('h'))
            out += QString(run, QLatin1Char('H'));
        else
            out += pat.mid(i, run);
        if (c.isLetter())
            lastLetter = lc;
        i = j;
    }
    return out;
}

// format(value[, pattern]) for the date patterns the program uses.
void fnFormat(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (isNullArg(argv[0])) {
        sqlite3_result_null(ctx);
        return;
    }
    if (argc < 2) {
        resultText(ctx, accessText(argv[0]));
        return;
    }
    const QDateTime d = argDate(argv[0]);
    if (d.isValid()) {
        resultText(ctx, d.toString(qtDatePattern(argText(argv[1]))));
        return;
    }
    resultText(ctx, argText(argv[0]));
}

struct Fn {
    const char *name;
    int args;
    void (*fn)(sqlite3_context *, int, sqlite3_value **);
    bool deterministic;
};

const Fn kFunctions[] = {
    {"year", 1, fnYear, true},          {"month", 1, fnMonth, true},     {"day", 1, fnDay, true},
    {"hour", 1, fnHour, true},          {"minute", 1, fnMinute, true},   {"second", 1, fnSecond, true},
    {"weekday", 1, fnWeekday, true},    {"weekday", 2, fnWeekday, true}, {"datevalue", 1, fnDateValue, true},
    {"timevalue", 1, fnTimeValue, true}, {"now", 0, fnNow, false},       {"date", 0, fnDate, false},
    {"time", 0, fnTime, false},         {"cdate", 1, fnCDate, true},     {"dateserial", 3, fnDateSerial, true},
    {"timeserial", 3, fnTimeSerial, true}, {"dateadd", 3, fnDateAdd, true}, {"datediff", 3, fnDateDiff, true},
    {"qd_left", 2, fnLeft, true},       {"qd_right", 2, fnRight, true},  {"qd_mid", 2, fnMid, true},
    {"qd_mid", 3, fnMid, true},         {"len", 1, fnLen, true},         {"ucase", 1, fnUcase, true},
    {"lcase", 1, fnLcase, true},        {"nz", 1, fnNz, true},           {"nz", 2, fnNz, true},
    {"qd_isnull", 1, fnIsNull, true},   {"qd_isnull", 2, fnIsNull, true}, {"int", 1, fnInt, true},
    {"fix", 1, fnFix, true},            {"cint", 1, fnCLng, true},       {"clng", 1, fnCLng, true},
    {"cdbl", 1, fnCDbl, true},          {"csng", 1, fnCDbl, true},       {"cstr", 1, fnCStr, true},
    {"qd_format", 1, fnFormat, true},   {"qd_format", 2, fnFormat, true}, {"qd_str", 1, fnStr, true},
};

// The collation DEUTSCH, which queries name where text sorts or compares in German
// order, as SQL Server's German collations do: without regard to letter case, umlauts included; "Ä" sorts
// with "A", "Ö" with "O", "Ü" with "U", "ß" as "ss" (and other accented letters
// with their base letter), so "Özdemir" comes between "Oberle" and "Zimmer".
// Names that differ only in such a letter ("Muller", "Müller") stay apart: the
// plain letter first.

// The letters without case and accents: the first key of the order.
QString grundform(const QString &s)
{
    QString r;
    r.reserve(s.size() + 2);
    for (const QChar c : s) {
        const QChar l = c.toLower();
        switch (l.unicode()) {
        case 0x00DF:   // ß
        case 0x1E9E:   // capital ß
            r += QLatin1String("ss");
            continue;
        default:
            break;
        }
        if (l.unicode() >= 0x00C0 && l.decompositionTag() == QChar::Canonical) {
            const QString d = l.decomposition();
            if (!d.isEmpty() && d.at(0).isLetter()) {
                r += d.at(0).toLower();
                continue;
            }
        }
        r += l;
    }
    return r;
}

bool nurAscii(const unsigned char *p, int n)
{
    for (int i = 0; i < n; ++i)
        if (p[i] >= 0x80)
            return false;
    return true;
}

int collateDeutsch(void *, int l1, const void *s1, int l2, const void *s2)
{
    const auto *a = static_cast<const unsigned char *>(s1);
    const auto *b = static_cast<const unsigned char *>(s2);
    if (nurAscii(a, l1) && nurAscii(b, l2)) {
        // The common case without building texts: ASCII letters without case.
        const int n = std::min(l1, l2);
        for (int i = 0; i < n; ++i) {
            const int ca = (a[i] >= 'A' && a[i] <= 'Z') ? a[i] + 32 : a[i];
            const int cb = (b[i] >= 'A' && b[i] <= 'Z') ? b[i] + 32 : b[i];
            if (ca != cb)
                return ca < cb ? -1 : 1;
        }
        return l1 == l2 ? 0 : (l1 < l2 ? -1 : 1);
    }
    const QString x = QString::fromUtf8(reinterpret_cast<const char *>(a), l1);
    const QString y = QString::fromUtf8(reinterpret_cast<const char *>(b), l2);
    const int c = QString::compare(grundform(x), grundform(y), Qt::CaseSensitive);
    if (c != 0)
        return c < 0 ? -1 : 1;
    const int d = QString::compare(x, y, Qt::CaseInsensitive);
    return d == 0 ? 0 : (d < 0 ? -1 : 1);
}

// "like" without regard to letter case for every letter, umlauts included (the
// engine's own folds ASCII letters only): % any text, _ one character, an
// optional escape character.
bool passt(const QString &muster, int i, const QString &text, int j, QChar escape)
{
    while (i < muster.size()) {
        const QChar m = muster.at(i);
        if (!escape.isNull() && m == escape && i + 1 < muster.size()) {
            if (j >= text.size() || muster.at(i + 1) != text.at(j))
                return false;
            i += 2;
            ++j;
            continue;
        }
        if (m == QLatin1Char('%')) {
            while (i < muster.size() && muster.at(i) == QLatin1Char('%'))
                ++i;
            if (i == muster.size())
                return true;
            for (int k = j; k <= text.size(); ++k)
                if (passt(muster, i, text, k, escape))
                    return true;
            return false;
        }
        if (j >= text.size())
            return false;
        if (m != QLatin1Char('_') && m != text.at(j))
            return false;
        ++i;
        ++j;
    }
    return j == text.size();
}

void fnLike(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (isNullArg(argv[0]) || isNullArg(argv[1]) || (argc > 2 && isNullArg(argv[2]))) {
        sqlite3_result_null(ctx);
        return;
    }
    QChar escape;
    if (argc > 2) {
        const QString e = argText(argv[2]);
        if (e.size() != 1) {
            sqlite3_result_error(ctx, "ESCAPE expression must be a single character", -1);
            return;
        }
        escape = e.at(0).toLower();
    }
    const QString muster = argText(argv[0]).toLower();
    const QString text = argText(argv[1]).toLower();
    sqlite3_result_int(ctx, passt(muster, 0, text, 0, escape) ? 1 : 0);
}

} // namespace

bool registerSqliteFunctions(sqlite3 *db)
{
    // Under a name of its own: the file's schema and indexes keep SQLite's NOCASE, so
    // that SQLite's own tools read and rebuild the file right.
    if (sqlite3_create_collation_v2(db, "DEUTSCH", SQLITE_UTF8, nullptr, collateDeutsch, nullptr) != SQLITE_OK)
        return false;
    for (int n : {2, 3})
        if (sqlite3_create_function_v2(db, "like", n, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, fnLike, nullptr,
                                       nullptr, nullptr)
            != SQLITE_OK)
            return false;
    for (const Fn &f : kFunctions) {
        const int flags = SQLITE_UTF8 | (f.deterministic ? SQLITE_DETERMINISTIC : 0);
        if (sqlite3_create_function_v2(db, f.name, f.args, flags, nullptr, f.fn, nullptr, nullptr, nullptr)
            != SQLITE_OK)
            return false;
    }
    return true;
}

bool rebuildIndexesForSortOrder(sqlite3 *db)
{
    // Earlier versions of the program ordered SQLite's NOCASE in German and marked a
    // file whose text indexes they had built in that order with user_version 1.
    // Such indexes look broken to SQLite's own tools and miss rows once SQLite
    // rebuilt some of them: they are rebuilt once in SQLite's order, and the file is
    // marked with 2. Any other mark (0 for a file only SQLite has ordered) is left
    // alone, and nothing is written then.
    constexpr int DeutscheOrdnung = 1;
    constexpr int SqliteOrdnung = 2;
    sqlite3_stmt *st = nullptr;
    int version = -1;
    if (sqlite3_prepare_v2(db, "PRAGMA user_version", -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
        version = sqlite3_column_int(st, 0);
    sqlite3_finalize(st);
    if (version < 0)
        return false;
    if (version != DeutscheOrdnung)
        return true;
    // Each statement on its own: a rebuild that fails is rolled back whole, and one
    // done but not yet marked is only done once more.
    const QByteArray sql = "REINDEX NOCASE; PRAGMA user_version=" + QByteArray::number(SqliteOrdnung) + ";";
    return sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
}
