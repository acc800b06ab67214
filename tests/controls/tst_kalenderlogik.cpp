// What the month calendar draws, computed without a window: grid start, colours,
// tool tips, marks, month and year steps, colour conversion.
#include "frmDatepicker.h"

#include <QPalette>
#include <QtTest>

using namespace KalenderLogik;

// Tests the pure functions of KalenderLogik, so every expectation is a plain value with no widget
// involved.
class tst_kalenderlogik : public QObject {
    Q_OBJECT
private slots:
    void gridStart_data();
    void gridStart();
    void farbenUndToolTips();
    void markierungenAus();
    void heuteUndAuswahl();
    void schritte_data();
    void schritte();
    void oleFarbe();
    void monatsnamen();
};

// Each row gives a selected date with the expected first and last cell; the first and last cells
// always lie 41 days apart, for 42 cells or six weeks.
void tst_kalenderlogik::gridStart_data()
{
    QTest::addColumn<QDate>("selected");
    QTest::addColumn<QDate>("first");
    QTest::addColumn<QDate>("last");
    // The 1st a Monday: a whole week of the previous month comes first.
    QTest::newRow("April 2024 (Monday)") << QDate(2024, 4, 17) << QDate(2024, 3, 25) << QDate(2024, 5, 5);
    // September 2024 begins on a Sunday, so six August days from Monday the 26th come first.
    QTest::newRow("September 2024 (Sunday)") << QDate(2024, 9, 30) << QDate(2024, 8, 26) << QDate(2024, 10, 6);
    QTest::newRow("December 2025") << QDate(2025, 12, 1) << QDate(2025, 11, 24) << QDate(2026, 1, 4);
    // February 2021 fills exactly four weeks from Monday the 1st, yet the grid still adds one week
    // before it and one week after it.
    QTest::newRow("February 2021 (Monday, 28 days)") << QDate(2021, 2, 28) << QDate(2021, 1, 25)
                                                     << QDate(2021, 3, 7);
    // March 2024 begins on a Friday, so the grid starts on Monday 26 February.
    QTest::newRow("March 2024 (Friday)") << QDate(2024, 3, 31) << QDate(2024, 2, 26) << QDate(2024, 4, 7);
}

void tst_kalenderlogik::gridStart()
{
    QFETCH(QDate, selected);
    QFETCH(QDate, first);
    QFETCH(QDate, last);
    QCOMPARE(GridStart(selected), first);
    // Today is set to 1 January 2000, which lies outside every grid, so no cell is marked as
    // today; weekends are on, holidays are off, and the lookup is empty.
    const QVector<Zelle> z = Zellen(selected, QDate(2000, 1, 1), true, false, {});
    QCOMPARE(z.size(), AnzahlZellen);
    QCOMPARE(z.first().Datum, first);
    QCOMPARE(z.last().Datum, last);
    // In Qt Monday is day 1, so each grid starts on a Monday.
    QCOMPARE(z.first().Datum.dayOfWeek(), 1);
    // the whole selected month lies in the grid, and some of the previous month
    const QDate erster(selected.year(), selected.month(), 1);
    // The comparison is strict, so even when the 1st is a Monday a whole earlier week comes first.
    QVERIFY(first < erster);
    QVERIFY(last >= erster.addDays(erster.daysInMonth() - 1));
    // Captions are day numbers without a leading zero, and they run through month ends, for
    // example 31 followed by 1.
    for (int i = 0; i < z.size(); ++i)
        QCOMPARE(z[i].Caption, QString::number(first.addDays(i).day()));
}

void tst_kalenderlogik::farbenUndToolTips()
{
    // April 2024: 31 March is both a Sunday and a holiday, 1 April a Monday holiday,
    // 1 May a holiday of the next month.
    QMap<QDate, QString> feiertage{{QDate(2024, 3, 31), "Ostersonntag"},
                                   {QDate(2024, 4, 1), "Ostermontag"},
                                   {QDate(2024, 5, 1), "Maifeiertag"}};
    // The counter shows that the lookup runs exactly once per cell, including the cells of the
    // neighbouring months.
    int lookups = 0;
    auto lookup = [&](const QDate &d) {
        ++lookups;
        return feiertage.value(d);
    };
    const QVector<Zelle> z = Zellen(QDate(2024, 4, 10), QDate(2000, 1, 1), true, true, lookup);
    QCOMPARE(lookups, AnzahlZellen);
    // Maps a date to its cell by the days from 25 March, the first cell of the April 2024 grid.
    auto zelle = [&](const QDate &d) { return z.at(int(QDate(2024, 3, 25).daysTo(d))); };

    QCOMPARE(zelle(QDate(2024, 3, 25)).Farbe, FarbeGrau);     // previous month, Monday
    QCOMPARE(zelle(QDate(2024, 3, 30)).Farbe, FarbeRot);      // previous month, Saturday
    QCOMPARE(zelle(QDate(2024, 3, 31)).Farbe, FarbeBlau);     // Sunday holiday: blue, not red
    QCOMPARE(zelle(QDate(2024, 3, 31)).ToolTip, QStringLiteral("Ostersonntag"));
    QCOMPARE(zelle(QDate(2024, 4, 1)).Farbe, FarbeBlau);
    QCOMPARE(zelle(QDate(2024, 4, 1)).ToolTip, QStringLiteral("Ostermontag"));
    QCOMPARE(zelle(QDate(2024, 4, 2)).Farbe, FarbeSchwarz);
    QCOMPARE(zelle(QDate(2024, 4, 2)).ToolTip, QString());
    QCOMPARE(zelle(QDate(2024, 4, 6)).Farbe, FarbeRot);
    QCOMPARE(zelle(QDate(2024, 4, 7)).Farbe, FarbeRot);
    QCOMPARE(zelle(QDate(2024, 4, 30)).Farbe, FarbeSchwarz);
    QCOMPARE(zelle(QDate(2024, 5, 1)).Farbe, FarbeBlau);      // next month's holiday
    QCOMPARE(zelle(QDate(2024, 5, 2)).Farbe, FarbeGrau);
    QCOMPARE(zelle(QDate(2024, 5, 5)).Farbe, FarbeRot);       // next month, Sunday

    // Every Saturday and Sunday column is red or blue, never black or grey.
    for (int i = 0; i < z.size(); ++i) {
        // The grid starts on a Monday, so columns 5 and 6 of each week are Saturday and Sunday.
        if (i % 7 >= 5)
            QVERIFY2(z[i].Farbe == FarbeRot || z[i].Farbe == FarbeBlau, qPrintable(z[i].Datum.toString()));
    }
}

void tst_kalenderlogik::markierungenAus()
{
    int lookups = 0;
    auto lookup = [&](const QDate &) {
        ++lookups;
        return QStringLiteral("Feiertag");
    };
    // Holidays off: no lookup at all, no tool tips, weekend colours stay.
    QVector<Zelle> z = Zellen(QDate(2024, 9, 15), QDate(2000, 1, 1), true, false, lookup);
    QCOMPARE(lookups, 0);
    for (const Zelle &c : z)
        QVERIFY(c.ToolTip.isEmpty());
    // The grid starts on Monday 26 August, so index 6 is the seventh cell.
    QCOMPARE(z[6].Datum, QDate(2024, 9, 1));   // Sunday, the 1st
    QCOMPARE(z[6].Farbe, FarbeRot);
    QCOMPARE(z[7].Farbe, FarbeSchwarz);

    // Weekends off too: September days black, the others grey, whatever the weekday.
    z = Zellen(QDate(2024, 9, 15), QDate(2000, 1, 1), false, false, lookup);
    QCOMPARE(z[5].Farbe, FarbeGrau);            // Saturday 31 August
    QCOMPARE(z[6].Farbe, FarbeSchwarz);         // Sunday 1 September
    // Index 41 is the last of the 42 cells.
    QCOMPARE(z[41].Farbe, FarbeGrau);           // Sunday 6 October

    // Weekends off, holidays on: every day blue.
    z = Zellen(QDate(2024, 9, 15), QDate(2000, 1, 1), false, true, lookup);
    for (const Zelle &c : z) {
        QCOMPARE(c.Farbe, FarbeBlau);
        QCOMPARE(c.ToolTip, QStringLiteral("Feiertag"));
    }
}

void tst_kalenderlogik::heuteUndAuswahl()
{
    // The February 2024 grid runs from 29 January to 10 March, so today, 3 March, falls inside it.
    QVector<Zelle> z = Zellen(QDate(2024, 2, 15), QDate(2024, 3, 3), true, false, {});
    int heute = 0, auswahl = 0;
    for (const Zelle &c : z) {
        heute += c.Heute;
        auswahl += c.Ausgewaehlt;
    }
    QCOMPARE(heute, 1);                          // 3 March lies in the February grid
    QCOMPARE(auswahl, 1);
    // 3 March is 34 days after 29 January: 3 days to 1 February, 29 days to 1 March, then 2 more.
    QVERIFY(z[QDate(2024, 1, 29).daysTo(QDate(2024, 3, 3))].Heute);
    QVERIFY(z[QDate(2024, 1, 29).daysTo(QDate(2024, 2, 15))].Ausgewaehlt);

    // 11 March is the first day after the last cell, 10 March, so no cell carries the today mark.
    z = Zellen(QDate(2024, 2, 15), QDate(2024, 3, 11), true, false, {});
    for (const Zelle &c : z)
        QVERIFY(!c.Heute);                       // outside the six weeks: no mark

    // Today and the selected day are the same date here, so both flags must be set on that one
    // cell.
    z = Zellen(QDate(2024, 2, 15), QDate(2024, 2, 15), true, false, {});
    const Zelle &beide = z[QDate(2024, 1, 29).daysTo(QDate(2024, 2, 15))];
    QVERIFY(beide.Heute && beide.Ausgewaehlt);
}

// The "monat" rows go to MonatSchritt and the "jahr" rows to JahrSchritt. The "menu" rows go to
// MonatWahl, with n as the month number. When the target month is shorter, the day is cut to its
// last day.
void tst_kalenderlogik::schritte_data()
{
    QTest::addColumn<QDate>("von");
    QTest::addColumn<QString>("schritt");
    QTest::addColumn<int>("n");
    QTest::addColumn<QDate>("nach");
    QTest::newRow("31 Jan 2023 + 1 month") << QDate(2023, 1, 31) << "monat" << 1 << QDate(2023, 2, 28);
    QTest::newRow("31 Jan 2024 + 1 month") << QDate(2024, 1, 31) << "monat" << 1 << QDate(2024, 2, 29);
    QTest::newRow("31 Mar 2024 - 1 month") << QDate(2024, 3, 31) << "monat" << -1 << QDate(2024, 2, 29);
    QTest::newRow("15 Dec 2024 + 1 month") << QDate(2024, 12, 15) << "monat" << 1 << QDate(2025, 1, 15);
    QTest::newRow("15 Jan 2024 - 1 month") << QDate(2024, 1, 15) << "monat" << -1 << QDate(2023, 12, 15);
    // Stepping back one year from 29 February lands on 28 February 2023, because 2023 has no 29th.
    QTest::newRow("29 Feb 2024 - 1 year") << QDate(2024, 2, 29) << "jahr" << -1 << QDate(2023, 2, 28);
    QTest::newRow("29 Feb 2024 + 4 years") << QDate(2024, 2, 29) << "jahr" << 4 << QDate(2028, 2, 29);
    QTest::newRow("menu Feb from 31 Jan 2024") << QDate(2024, 1, 31) << "menu" << 2 << QDate(2024, 2, 29);
    QTest::newRow("menu Feb from 31 Jan 2023") << QDate(2023, 1, 31) << "menu" << 2 << QDate(2023, 2, 28);
    // Choosing a month keeps the year: from 31 December 2023, April gives 30 April 2023, not a
    // date in 2024.
    QTest::newRow("menu Apr from 31 Dec 2023") << QDate(2023, 12, 31) << "menu" << 4 << QDate(2023, 4, 30);
    QTest::newRow("menu Dec from 5 Jun 2023") << QDate(2023, 6, 5) << "menu" << 12 << QDate(2023, 12, 5);
}

void tst_kalenderlogik::schritte()
{
    QFETCH(QDate, von);
    QFETCH(QString, schritt);
    QFETCH(int, n);
    QFETCH(QDate, nach);
    if (schritt == QLatin1String("monat"))
        QCOMPARE(MonatSchritt(von, n), nach);
    else if (schritt == QLatin1String("jahr"))
        QCOMPARE(JahrSchritt(von, n), nach);
    else
        QCOMPARE(MonatWahl(von, n), nach);
}

// Plain colours are checked as fixed values, and the system colours are checked as values read
// from the active group of the palette passed in.
void tst_kalenderlogik::oleFarbe()
{
    QPalette pal;
    pal.setColor(QPalette::Active, QPalette::Base, QColor(1, 2, 3));
    pal.setColor(QPalette::Active, QPalette::Text, QColor(4, 5, 6));
    pal.setColor(QPalette::Active, QPalette::Button, QColor(7, 8, 9));
    QCOMPARE(OleFarbe(FarbeRot, pal), QColor(255, 0, 0));
    QCOMPARE(OleFarbe(FarbeBlau, pal), QColor(0, 0, 255));
    // The low byte is red, so 0x00336699 gives red 0x99, green 0x66 and blue 0x33.
    QCOMPARE(OleFarbe(0x00336699, pal), QColor(0x99, 0x66, 0x33));   // &H00BBGGRR&
    QCOMPARE(OleFarbe(FarbeUeberschrift, pal), QColor(160, 160, 160));
    QCOMPARE(OleFarbe(SystemFensterHintergrund, pal), QColor(1, 2, 3));
    QCOMPARE(OleFarbe(SystemFensterText, pal), QColor(4, 5, 6));
    QCOMPARE(OleFarbe(0x8000000F, pal), QColor(7, 8, 9));               // button face
}

void tst_kalenderlogik::monatsnamen()
{
    // Month numbers are 1-based, and the weekday list starts on Monday, matching the grid columns.
    QCOMPARE(MonatName(1), QStringLiteral("Januar"));
    QCOMPARE(MonatName(3), QStringLiteral("März"));
    QCOMPARE(MonatName(12), QStringLiteral("Dezember"));
    QCOMPARE(WochentagKurz().join(','), QStringLiteral("Mo,Di,Mi,Do,Fr,Sa,So"));
}

QTEST_MAIN(tst_kalenderlogik)
#include "tst_kalenderlogik.moc"
