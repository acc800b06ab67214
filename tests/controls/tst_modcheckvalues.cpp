// Key filters, quote removal, and the date and time validators.
#include "modCheckValues.h"

#include <QtTest>

using namespace modCheckValues;

// Table-driven tests of modCheckValues: the key filters, quote removal, and the date, time and
// number readers, each with a data function for the rows and a slot that checks them.
class tst_modcheckvalues : public QObject {
    Q_OBJECT
private slots:
    void keyFilters_data();
    void keyFilters();
    void removeAnfuehrungszeichen_data();
    void removeAnfuehrungszeichen();
    void isDatumGueltig_data();
    void isDatumGueltig();
    void isZeitGueltig_data();
    void isZeitGueltig();
    void textToDatum_data();
    void textToDatum();
    void zahlen_data();
    void zahlen();
};

namespace {
using FilterFn = int (*)(int);
// Pairs a row name with its filter function, so that a data row can carry the filter as text.
struct NamedFilter {
    const char *name;
    FilterFn fn;
};
const NamedFilter kFilters[] = {
    {"Dezimal", CheckKeyDezimal},
    {"Datum", CheckKeyDatum},
    {"Zeit", CheckKeyZeit},
    {"Zahl", CheckKeyZahl},
    {"Anfuehrungszeichen", CheckKeyAnfuehrungszeichen},
};
// Returns nullptr for an unknown name, and keyFilters then fails at QVERIFY(fn).
FilterFn filterByName(const QString &n)
{
    for (const auto &f : kFilters)
        if (n == QLatin1String(f.name))
            return f.fn;
    return nullptr;
}
} // namespace

void tst_modcheckvalues::keyFilters_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("expected");

    // The editing shortcuts (Ctrl+A, Ctrl+C, Ctrl+V, Ctrl+X, Ctrl+Y, Ctrl+Z), Enter,
    // Backspace and digits pass every digit filter.
    for (const char *f : {"Dezimal", "Datum", "Zeit", "Zahl"}) {
        // Passing means the filter returns the key unchanged, so expected equals key.
        for (int k : {1, 3, 22, 24, 25, 26, 13, 8, int('0'), int('5'), int('9')})
            QTest::addRow("%s pass %d", f, k) << f << k << k;
        // letters, blanks, other control codes (Ctrl+B, Escape, Tab) and quotes are swallowed
        for (int k : {int('a'), int('Z'), int(' '), 2, 27, 9, 39, 34, int('+'), int('/'), 0xE4})
            QTest::addRow("%s swallow %d", f, k) << f << k << 0;
    }
    // Dezimal turns a point into a comma and keeps the minus, but unlike the other digit filters
    // it drops the colon.
    QTest::newRow("Dezimal . becomes ,") << "Dezimal" << int('.') << int(',');
    QTest::newRow("Dezimal ,") << "Dezimal" << int(',') << int(',');
    QTest::newRow("Dezimal -") << "Dezimal" << int('-') << int('-');
    QTest::newRow("Dezimal :") << "Dezimal" << int(':') << 0;
    // Datum turns a comma into the date point and drops both the colon and the minus.
    QTest::newRow("Datum , becomes .") << "Datum" << int(',') << int('.');
    QTest::newRow("Datum .") << "Datum" << int('.') << int('.');
    QTest::newRow("Datum :") << "Datum" << int(':') << 0;
    QTest::newRow("Datum -") << "Datum" << int('-') << 0;
    // Zeit turns both the comma and the point into a colon.
    QTest::newRow("Zeit , becomes :") << "Zeit" << int(',') << int(':');
    QTest::newRow("Zeit . becomes :") << "Zeit" << int('.') << int(':');
    QTest::newRow("Zeit :") << "Zeit" << int(':') << int(':');
    QTest::newRow("Zeit -") << "Zeit" << int('-') << 0;
    // Zahl lets through digits and the editing keys only, with no separator and no sign.
    QTest::newRow("Zahl ,") << "Zahl" << int(',') << 0;
    QTest::newRow("Zahl .") << "Zahl" << int('.') << 0;
    QTest::newRow("Zahl -") << "Zahl" << int('-') << 0;
    QTest::newRow("Zahl :") << "Zahl" << int(':') << 0;

    // This filter removes only the apostrophe (39) and the double quote (34); the rows after it
    // show that control codes, letters, points and other accent marks all pass.
    QTest::newRow("Quote apostrophe") << "Anfuehrungszeichen" << 39 << 0;
    QTest::newRow("Quote double") << "Anfuehrungszeichen" << 34 << 0;
    for (int k : {13, 8, 3, 22, 1, 27, int('a'), int('.'), int('`'), 0xB4, 0xE4})
        QTest::addRow("Quote pass %d", k) << "Anfuehrungszeichen" << k << k;
}

// A result of 0 means the key is swallowed; any other value is the key to insert.
void tst_modcheckvalues::keyFilters()
{
    QFETCH(QString, filter);
    QFETCH(int, key);
    QFETCH(int, expected);
    FilterFn fn = filterByName(filter);
    QVERIFY(fn);
    QCOMPARE(fn(key), expected);
}

void tst_modcheckvalues::removeAnfuehrungszeichen_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    // Every quote is removed wherever it stands, including quotes in a row, and the blanks next to
    // them stay.
    QTest::newRow("both kinds, several times")
        << QStringLiteral("'Urlaub' \"halber\" Tag''\"") << QStringLiteral("Urlaub halber Tag");
    // The backtick and acute accent are not quote marks here and stay in the text.
    QTest::newRow("no quotes") << QStringLiteral("Krank (mit AU) `´") << QStringLiteral("Krank (mit AU) `´");
    QTest::newRow("empty") << QString() << QString();
    // A text made only of quotes becomes empty, the same result as the empty input.
    QTest::newRow("only quotes") << QStringLiteral("'\"'") << QString();
}

void tst_modcheckvalues::removeAnfuehrungszeichen()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(RemoveAnfuehrungszeichen(text), expected);
}

// Valid rows accept blanks around the text and after the points, one- or two-digit days, months
// and years, and four-digit years from 1000 to 9999. A three-digit year, a missing year and any
// other separator are rejected.
void tst_modcheckvalues::isDatumGueltig_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("expected");
    const char *gut[] = {"31.12.2018", "1.1.18", "01.01.2018", "29.02.2024", "1.3.24", " 1.3.24 ",
                         "1. 3. 2024", "1.1.5", "01.01.1000", "31.12.9999"};
    for (const char *t : gut)
        QTest::addRow("ok %s", t) << QString::fromLatin1(t) << true;
    const char *schlecht[] = {
        "29.02.2023",        // no such day
        "31.02.2018",
        "31.04.2024",
        "01.13.2018",        // month above 12
        "32.01.2018",
        "0.1.2018",
        "1.0.2018",
        "01.01.201",         // three-digit year
        "01.01.999",
        "2018-01-01",        // no point
        "1/3/2024",
        "01.01.2018 08:00",  // year part not numeric
        "1.3",               // no year
        "1.3.",
        "",
        "   ",
        "abc",
        "1..2024",
        "1.3.2024.",
        "-1.3.2024",
        "1.-3.2024",
        "01.01.-2018",
        "1,3,2024",
        "12:00",
    };
    for (const char *t : schlecht)
        QTest::addRow("bad %s", t) << QString::fromLatin1(t) << false;
}

void tst_modcheckvalues::isDatumGueltig()
{
    QFETCH(QString, text);
    QFETCH(bool, expected);
    QCOMPARE(IsDatumGueltig(text), expected);
}

void tst_modcheckvalues::isZeitGueltig_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("expected");
    const char *gut[] = {"7:05", "07:05", "23:59:59", "7:5", "0:00", "00:00:00", " 7:05 ", "23:59"};
    for (const char *t : gut)
        QTest::addRow("ok %s", t) << QString::fromLatin1(t) << true;
    // Hours must be 0 to 23 and minutes and seconds 0 to 59, with one or two colon-separated parts
    // after the hour. Single digits such as 7:5 pass, but points, commas, signs and trailing words
    // are rejected.
    const char *schlecht[] = {"24:00", "12:60", "12:30:60", "1230", "", "7", "7:", ":05", "7.05", "7,05",
                              "-1:05", "12:30:", "7:05:00:00", "a:b", "01.01.2018 08:00", "7:05 Uhr",
                              "99:00"};
    for (const char *t : schlecht)
        QTest::addRow("bad %s", t) << QString::fromLatin1(t) << false;
}

void tst_modcheckvalues::isZeitGueltig()
{
    QFETCH(QString, text);
    QFETCH(bool, expected);
    QCOMPARE(IsZeitGueltig(text), expected);
}

void tst_modcheckvalues::textToDatum_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDate>("expected");
    // Texts without a year take the current year, so these rows are built from the date at run
    // time.
    const int jahr = QDate::currentDate().year();
    QTest::newRow("dd.mm.yyyy") << "15.02.2024" << QDate(2024, 2, 15);
    // Two-digit years 00 to 29 map to the 2000s and 30 to 99 map to the 1900s, so 29 gives 2029,
    // 30 gives 1930, and 00 gives 2000 in the last row.
    QTest::newRow("d.m.yy 2000s") << "1.3.29" << QDate(2029, 3, 1);
    QTest::newRow("d.m.yy 1900s") << "1.3.30" << QDate(1930, 3, 1);
    QTest::newRow("iso") << "2024-02-15" << QDate(2024, 2, 15);
    QTest::newRow("slashes") << "1/3/2024" << QDate(2024, 3, 1);
    // A valid time after the date is accepted and dropped, while an invalid one such as 25:00
    // makes the whole text no date.
    QTest::newRow("with time") << "15.02.2024 08:00" << QDate(2024, 2, 15);
    QTest::newRow("day and month") << "1.3" << QDate(jahr, 3, 1);
    QTest::newRow("day and month, point") << "1.3." << QDate(jahr, 3, 1);
    QTest::newRow("time alone") << "12:00" << QDate();
    QTest::newRow("no such day") << "31.02.2024" << QDate();
    QTest::newRow("bad time") << "15.02.2024 25:00" << QDate();
    QTest::newRow("commas") << "1,2,2024" << QDate();
    // Separators must not be mixed: points, ISO dashes and slashes each work alone, but "1.2/2024"
    // fails.
    QTest::newRow("mixed separators") << "1.2/2024" << QDate();
    QTest::newRow("empty") << "" << QDate();
    QTest::newRow("year 0 of 2 digits") << "1.1.00" << QDate(2000, 1, 1);
}

void tst_modcheckvalues::textToDatum()
{
    QFETCH(QString, text);
    QFETCH(QDate, expected);
    QCOMPARE(TextToDatum(text), expected);
    // IsDatum must agree with TextToDatum on every row: it is true exactly when the read date is
    // valid.
    QCOMPARE(IsDatum(text), expected.isValid());
    if (expected.isValid())
        QCOMPARE(TextToDatum(DatumText(expected)), expected);   // round trip
}

// The strict number reader: the accepted forms, halves to the even neighbour, and
// numbers too large for their type counting as no number.
void tst_modcheckvalues::zahlen_data()
{
    // zahl is the IstZahl result. ganzOk and ganz give the result and value of the whole-number
    // read. festOk and fest do the same for the read in ten-thousandths.
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("zahl");
    QTest::addColumn<bool>("ganzOk");
    QTest::addColumn<qint64>("ganz");
    QTest::addColumn<bool>("festOk");
    QTest::addColumn<qint64>("fest");

    // Ten-thousandths multiply by 10000, so 12 becomes 120000 and 12,5 becomes 125000.
    QTest::newRow("whole") << "12" << true << true << qint64(12) << true << qint64(120000);
    QTest::newRow("comma") << "12,5" << true << true << qint64(12) << true << qint64(125000);
    // Halves round to the even neighbour: 13.5 gives 14, while 12,5 above gives 12.
    QTest::newRow("point") << "13.5" << true << true << qint64(14) << true << qint64(135000);
    QTest::newRow("above half") << "12,51" << true << true << qint64(13) << true << qint64(125100);
    QTest::newRow("index 12,6") << "12,6" << true << true << qint64(13) << true << qint64(126000);
    // Ties go to even for negatives too: -2,5 gives -2 and -3,5 gives -4.
    QTest::newRow("negative half") << "-2,5" << true << true << qint64(-2) << true << qint64(-25000);
    QTest::newRow("negative odd half") << "-3,5" << true << true << qint64(-4) << true << qint64(-35000);
    QTest::newRow("plus sign, blanks") << "  +7 " << true << true << qint64(7) << true << qint64(70000);
    QTest::newRow("fraction only") << ",25" << true << true << qint64(0) << true << qint64(2500);
    QTest::newRow("trailing separator") << "4," << true << true << qint64(4) << true << qint64(40000);
    // 0,00005 is half a ten-thousandth, and it rounds to the even 0; the next row's 0,00015 is 1.5
    // and rounds to 2.
    QTest::newRow("fifth decimal half, even") << "0,00005" << true << true << qint64(0) << true << qint64(0);
    QTest::newRow("fifth decimal half, odd") << "0,00015" << true << true << qint64(0) << true << qint64(2);
    // 0,500001 is just above a half, so the whole number is 1, while the extra 0,000001 is below
    // half a ten-thousandth and the fixed value stays 5000.
    QTest::newRow("long fraction above half") << "0,500001" << true << true << qint64(1) << true << qint64(5000);
    QTest::newRow("leading zeros") << "0007" << true << true << qint64(7) << true << qint64(70000);
    // 2147483648 is one above the 32-bit maximum, so the whole-number read fails, while times
    // 10000 it still fits in qint64.
    QTest::newRow("beyond 32 bits") << "2147483648" << true << false << qint64(0) << true << qint64(21474836480000);
    QTest::newRow("32-bit limit") << "-2147483648" << true << true << qint64(-2147483648LL) << true
                                  << qint64(-21474836480000);
    // Multiplying by 10000 exceeds the qint64 maximum of 9223372036854775807, so the fixed read
    // fails as well.
    QTest::newRow("beyond the fixed point") << "922337203685478" << true << false << qint64(0) << false << qint64(0);
    QTest::newRow("empty") << "" << false << false << qint64(0) << false << qint64(0);
    QTest::newRow("blanks") << "   " << false << false << qint64(0) << false << qint64(0);
    QTest::newRow("letters") << "abc" << false << false << qint64(0) << false << qint64(0);
    QTest::newRow("sign alone") << "-" << false << false << qint64(0) << false << qint64(0);
    QTest::newRow("separator alone") << "," << false << false << qint64(0) << false << qint64(0);
    // Grouping points are not accepted, so a point followed by three digits and a comma is no
    // number.
    QTest::newRow("grouping") << "1.000,5" << false << false << qint64(0) << false << qint64(0);
    QTest::newRow("exponent") << "1e3" << false << false << qint64(0) << false << qint64(0);
    QTest::newRow("inner blank") << "12 5" << false << false << qint64(0) << false << qint64(0);
    QTest::newRow("two signs") << "--1" << false << false << qint64(0) << false << qint64(0);
    QTest::newRow("currency sign") << "5 €" << false << false << qint64(0) << false << qint64(0);
}

void tst_modcheckvalues::zahlen()
{
    QFETCH(QString, text);
    QFETCH(bool, zahl);
    QFETCH(bool, ganzOk);
    QFETCH(qint64, ganz);
    QFETCH(bool, festOk);
    QFETCH(qint64, fest);
    QCOMPARE(IstZahl(text), zahl);
    // The sentinel -99 shows that a failed read leaves the output variable untouched.
    qint64 g = -99;
    QCOMPARE(LeseGanzzahl(text, &g), ganzOk);
    if (ganzOk)
        QCOMPARE(g, ganz);
    else
        QCOMPARE(g, qint64(-99));   // untouched
    // For the fixed read only the value after success is compared; on failure f is not checked.
    qint64 f = -99;
    QCOMPARE(LeseZehntausendstel(text, &f), festOk);
    if (festOk)
        QCOMPARE(f, fest);
}

// The module under test needs no GUI, so the test runs with a core application only.
QTEST_GUILESS_MAIN(tst_modcheckvalues)
#include "tst_modcheckvalues.moc"
