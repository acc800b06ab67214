// Key filters, quote removal, and the date and time validators.
#include "modCheckValues.h"

#include <QtTest>

using namespace modCheckValues;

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
};

namespace {
using FilterFn = int (*)(int);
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

    // Ctrl+C / Ctrl+V / Ctrl+X, Enter, Backspace and digits pass every digit filter.
    for (const char *f : {"Dezimal", "Datum", "Zeit", "Zahl"}) {
        for (int k : {3, 22, 24, 13, 8, int('0'), int('5'), int('9')})
            QTest::addRow("%s pass %d", f, k) << f << k << k;
        // letters, blanks, other control codes (Ctrl+A, Escape, Tab) and quotes are swallowed
        for (int k : {int('a'), int('Z'), int(' '), 1, 27, 9, 39, 34, int('+'), int('/'), 0xE4})
            QTest::addRow("%s swallow %d", f, k) << f << k << 0;
    }
    QTest::newRow("Dezimal . becomes ,") << "Dezimal" << int('.') << int(',');
    QTest::newRow("Dezimal ,") << "Dezimal" << int(',') << int(',');
    QTest::newRow("Dezimal -") << "Dezimal" << int('-') << int('-');
    QTest::newRow("Dezimal :") << "Dezimal" << int(':') << 0;
    QTest::newRow("Datum , becomes .") << "Datum" << int(',') << int('.');
    QTest::newRow("Datum .") << "Datum" << int('.') << int('.');
    QTest::newRow("Datum :") << "Datum" << int(':') << 0;
    QTest::newRow("Datum -") << "Datum" << int('-') << 0;
    QTest::newRow("Zeit , becomes :") << "Zeit" << int(',') << int(':');
    QTest::newRow("Zeit . becomes :") << "Zeit" << int('.') << int(':');
    QTest::newRow("Zeit :") << "Zeit" << int(':') << int(':');
    QTest::newRow("Zeit -") << "Zeit" << int('-') << 0;
    QTest::newRow("Zahl ,") << "Zahl" << int(',') << 0;
    QTest::newRow("Zahl .") << "Zahl" << int('.') << 0;
    QTest::newRow("Zahl -") << "Zahl" << int('-') << 0;
    QTest::newRow("Zahl :") << "Zahl" << int(':') << 0;

    QTest::newRow("Quote apostrophe") << "Anfuehrungszeichen" << 39 << 0;
    QTest::newRow("Quote double") << "Anfuehrungszeichen" << 34 << 0;
    for (int k : {13, 8, 3, 22, 1, 27, int('a'), int('.'), int('`'), 0xB4, 0xE4})
        QTest::addRow("Quote pass %d", k) << "Anfuehrungszeichen" << k << k;
}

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
    QTest::newRow("both kinds, several times")
        << QStringLiteral("'Urlaub' \"halber\" Tag''\"") << QStringLiteral("Urlaub halber Tag");
    QTest::newRow("no quotes") << QStringLiteral("Krank (mit AU) `´") << QStringLiteral("Krank (mit AU) `´");
    QTest::newRow("empty") << QString() << QString();
    QTest::newRow("only quotes") << QStringLiteral("'\"'") << QString();
}

void tst_modcheckvalues::removeAnfuehrungszeichen()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(RemoveAnfuehrungszeichen(text), expected);
}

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
    const int jahr = QDate::currentDate().year();
    QTest::newRow("dd.mm.yyyy") << "15.02.2024" << QDate(2024, 2, 15);
    QTest::newRow("d.m.yy 2000s") << "1.3.29" << QDate(2029, 3, 1);
    QTest::newRow("d.m.yy 1900s") << "1.3.30" << QDate(1930, 3, 1);
    QTest::newRow("iso") << "2024-02-15" << QDate(2024, 2, 15);
    QTest::newRow("slashes") << "1/3/2024" << QDate(2024, 3, 1);
    QTest::newRow("with time") << "15.02.2024 08:00" << QDate(2024, 2, 15);
    QTest::newRow("day and month") << "1.3" << QDate(jahr, 3, 1);
    QTest::newRow("day and month, point") << "1.3." << QDate(jahr, 3, 1);
    QTest::newRow("time alone") << "12:00" << QDate();
    QTest::newRow("no such day") << "31.02.2024" << QDate();
    QTest::newRow("bad time") << "15.02.2024 25:00" << QDate();
    QTest::newRow("commas") << "1,2,2024" << QDate();
    QTest::newRow("mixed separators") << "1.2/2024" << QDate();
    QTest::newRow("empty") << "" << QDate();
    QTest::newRow("year 0 of 2 digits") << "1.1.00" << QDate(2000, 1, 1);
}

void tst_modcheckvalues::textToDatum()
{
    QFETCH(QString, text);
    QFETCH(QDate, expected);
    QCOMPARE(TextToDatum(text), expected);
    QCOMPARE(IsDatum(text), expected.isValid());
    if (expected.isValid())
        QCOMPARE(TextToDatum(DatumText(expected)), expected);   // round trip
}

QTEST_GUILESS_MAIN(tst_modcheckvalues)
#include "tst_modcheckvalues.moc"
