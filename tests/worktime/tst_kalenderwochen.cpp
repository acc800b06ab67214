// Calendar weeks: Monday and Sunday of a numbered week, the week list of a year in
// each of its shapes, the week of a date at year boundaries, and the selection of
// the list.

#include "modAllgemein.h"
#include "modDienstplan.h"
#include "modDienstplanListe.h"

#include <QComboBox>
#include <QtTest>
#include <climits>

class tst_kalenderwochen : public QObject {
    Q_OBJECT

private:
    // Collects the message text of every error reported while one test function runs. init empties
    // it, so each data row starts with no messages.
    QStringList m_meldungen;
    // Holds the handler that was installed before init, so that cleanup can put it back after
    // every row.
    modAllgemein::FehlerHandler m_alt;

private slots:
    void init()
    {
        m_meldungen.clear();
        // The lambda drops the first argument and keeps only the second string. kwDatum therefore
        // expects no entries for valid input, and kwDatumAusserhalb expects exactly one.
        m_alt = modAllgemein::SetFehlerHandler([this](const QString &, const QString &t) { m_meldungen << t; });
    }
    void cleanup() { modAllgemein::SetFehlerHandler(m_alt); }

    void kwDatum_data()
    {
        QTest::addColumn<int>("kw");
        QTest::addColumn<int>("jahr");
        QTest::addColumn<QDate>("montag");
        QTest::addColumn<QDate>("sonntag");
        // 1 January on a Friday: week 1 starts on the following Monday.
        QTest::newRow("2021 KW1") << 1 << 2021 << QDate(2021, 1, 4) << QDate(2021, 1, 10);
        // 2020 has 53 ISO weeks. Its week 53 runs from Monday 28.12.2020 to Sunday 03.01.2021, so
        // the Sunday falls in the next year.
        QTest::newRow("2020 KW53") << 53 << 2020 << QDate(2020, 12, 28) << QDate(2021, 1, 3);
        // 1 January on a Saturday / Sunday.
        QTest::newRow("2022 KW1") << 1 << 2022 << QDate(2022, 1, 3) << QDate(2022, 1, 9);
        QTest::newRow("2023 KW1") << 1 << 2023 << QDate(2023, 1, 2) << QDate(2023, 1, 8);
        // Week 1 beginning in December of the year before.
        QTest::newRow("2019 KW1") << 1 << 2019 << QDate(2018, 12, 31) << QDate(2019, 1, 6);
        QTest::newRow("2025 KW1") << 1 << 2025 << QDate(2024, 12, 30) << QDate(2025, 1, 5);
        // Past the last ISO week: the same days as week 1 of the next year.
        QTest::newRow("2018 KW53") << 53 << 2018 << QDate(2018, 12, 31) << QDate(2019, 1, 6);
        QTest::newRow("2024 KW53") << 53 << 2024 << QDate(2024, 12, 30) << QDate(2025, 1, 5);
        // 01.01.2024 is a Monday, so week 7 starts 42 days later, on 12.02.2024.
        QTest::newRow("2024 KW7") << 7 << 2024 << QDate(2024, 2, 12) << QDate(2024, 2, 18);
        // Week 0 is the week before week 1.
        QTest::newRow("2024 KW0") << 0 << 2024 << QDate(2023, 12, 25) << QDate(2023, 12, 31);
        // Week 0 of 2021 is 04.01.2021 - 7 days, the same days as 2020 week 53 in the row above.
        QTest::newRow("2021 KW0") << 0 << 2021 << QDate(2020, 12, 28) << QDate(2021, 1, 3);
        // Negative weeks keep counting backwards: 01.01.2024 - 14 days = 18.12.2023.
        QTest::newRow("2024 KW-1") << -1 << 2024 << QDate(2023, 12, 18) << QDate(2023, 12, 24);
        // Week numbers are not limited to the year. 01.01.2024 + 59 × 7 = 413 days, minus 366 days
        // for the leap year 2024, gives 47 days after 01.01.2025, which is 17.02.2025.
        QTest::newRow("2024 KW60") << 60 << 2024 << QDate(2025, 2, 17) << QDate(2025, 2, 23);
    }
    void kwDatum()
    {
        QFETCH(int, kw);
        QFETCH(int, jahr);
        QFETCH(QDate, montag);
        QFETCH(QDate, sonntag);
        QDate mo, so;
        QVERIFY(modDienstplan::GetKWDatum(kw, jahr, mo, so));
        QCOMPARE(mo, montag);
        QCOMPARE(so, sonntag);
        // Checks that the result is a Monday, independently of the expected table.
        QCOMPARE(mo.dayOfWeek(), 1);
        QVERIFY(m_meldungen.isEmpty());
    }

    void kwDatumAusserhalb_data()
    {
        QTest::addColumn<int>("kw");
        QTest::addColumn<int>("jahr");
        // The row names give the limits these rows probe: week numbers at the int extremes,
        // results beyond the year 9999 or before the year 100, and the year 0.
        QTest::newRow("absurd number") << INT_MAX << 2024;
        QTest::newRow("absurd negative") << INT_MIN << 2024;
        QTest::newRow("past 9999") << 60 << 9999;
        QTest::newRow("before 100") << 0 << 100;
        QTest::newRow("year 0") << 1 << 0;
    }
    void kwDatumAusserhalb()
    {
        QFETCH(int, kw);
        QFETCH(int, jahr);
        const QDate vorher(2000, 5, 5);
        QDate mo = vorher, so = vorher;
        QVERIFY(!modDienstplan::GetKWDatum(kw, jahr, mo, so));
        // On failure GetKWDatum leaves both output dates at the values they had before the call,
        // here 05.05.2000.
        QCOMPARE(mo, vorher);
        QCOMPARE(so, vorher);
        // A refused week must be reported exactly once, and the text must begin with "Fehler ".
        QCOMPARE(m_meldungen.size(), 1);
        QVERIFY(m_meldungen.first().startsWith(QStringLiteral("Fehler ")));
    }

    void liste_data()
    {
        QTest::addColumn<int>("jahr");
        QTest::addColumn<QString>("erster");
        QTest::addColumn<QString>("letzter");
        // The expected texts show that each item covers Monday to Sunday, clipped to 1 January and
        // 31 December of the list's year. Items keep coming as long as a Monday falls within the
        // year. Because of this, 2018 and 2024 end with a week 53 of one or two days, although
        // those days belong to week 1 of the next year.
        QTest::addColumn<int>("anzahl");
        QTest::newRow("2021 starts Friday") << 2021 << "KW 1 / 2021 - 04.01.2021 bis 10.01.2021"
                                            << "KW 52 / 2021 - 27.12.2021 bis 31.12.2021" << 52;
        QTest::newRow("2019 week 1 in December") << 2019 << "KW 1 / 2019 - 01.01.2019 bis 06.01.2019"
                                                 << "KW 53 / 2019 - 30.12.2019 bis 31.12.2019" << 53;
        // 31.12.2018 is a Monday, so the last item is that single day.
        QTest::newRow("2018 last day next year's week 1") << 2018 << "KW 1 / 2018 - 01.01.2018 bis 07.01.2018"
                                                          << "KW 53 / 2018 - 31.12.2018 bis 31.12.2018" << 53;
        QTest::newRow("2024") << 2024 << "KW 1 / 2024 - 01.01.2024 bis 07.01.2024"
                              << "KW 53 / 2024 - 30.12.2024 bis 31.12.2024" << 53;
        // Week 1 of 2020 begins on Monday 30.12.2019, and the item is clipped to start on
        // 01.01.2020.
        QTest::newRow("2020 53 ISO weeks") << 2020 << "KW 1 / 2020 - 01.01.2020 bis 05.01.2020"
                                           << "KW 53 / 2020 - 28.12.2020 bis 31.12.2020" << 53;
        QTest::newRow("2017 ends Sunday") << 2017 << "KW 1 / 2017 - 02.01.2017 bis 08.01.2017"
                                          << "KW 52 / 2017 - 25.12.2017 bis 31.12.2017" << 52;
        QTest::newRow("2022 starts Saturday") << 2022 << "KW 1 / 2022 - 03.01.2022 bis 09.01.2022"
                                              << "KW 52 / 2022 - 26.12.2022 bis 31.12.2022" << 52;
    }
    void liste()
    {
        QFETCH(int, jahr);
        QFETCH(QString, erster);
        QFETCH(QString, letzter);
        QFETCH(int, anzahl);
        const QList<modDienstplan::KWEintrag> l = modDienstplan::KWListe(jahr);
        QCOMPARE(l.size(), anzahl);
        QCOMPARE(l.first().text, erster);
        QCOMPARE(l.last().text, letzter);
        // Items are numbered 1 to n without gaps, so the index of week k is k - 1. fillKWListe
        // relies on this.
        for (int i = 0; i < l.size(); ++i)
            QCOMPARE(l.at(i).kw, i + 1);
        QVERIFY(l.last().text.endsWith(QStringLiteral("31.12.%1").arg(jahr)));
        // 1 to 3 January 2021 appear in no item of 2021's own list.
        if (jahr == 2021) {
            for (const auto &e : l)
                QVERIFY(!e.text.contains(QStringLiteral("01.01.2021")));
        }
    }

    void kwVonDatum_data()
    {
        QTest::addColumn<QDate>("datum");
        QTest::addColumn<int>("kw");
        QTest::addColumn<int>("jahr");
        // 30.12.2024 is a Monday in ISO week 1 of 2025, so the reported year can differ from the
        // year of the date.
        QTest::newRow("30.12.2024") << QDate(2024, 12, 30) << 1 << 2025;
        QTest::newRow("01.01.2021") << QDate(2021, 1, 1) << 53 << 2020;
        QTest::newRow("01.01.2022") << QDate(2022, 1, 1) << 52 << 2021;
        QTest::newRow("31.12.2017") << QDate(2017, 12, 31) << 52 << 2017;
        QTest::newRow("14.02.2024") << QDate(2024, 2, 14) << 7 << 2024;
    }
    void kwVonDatum()
    {
        QFETCH(QDate, datum);
        QFETCH(int, kw);
        QFETCH(int, jahr);
        int k = 0, j = 0;
        modDienstplan::KWVonDatum(datum, k, j);
        QCOMPARE(k, kw);
        QCOMPARE(j, jahr);
        QDate mo, so;
        // Round trip: the week that KWVonDatum reports must give back a Monday-to-Sunday span that
        // contains the original date.
        QVERIFY(modDienstplan::GetKWDatum(k, j, mo, so));
        QVERIFY(mo <= datum && datum <= so);
    }

    void fillKWListe_data()
    {
        QTest::addColumn<int>("jahr");
        QTest::addColumn<int>("kw");
        QTest::addColumn<int>("index");
        QTest::newRow("found") << 2024 << 7 << 6;
        QTest::newRow("last") << 2020 << 53 << 52;
        // The 2017 list has only 52 items, so week 53 is not found and nothing is selected. Week 0
        // is never part of a list.
        QTest::newRow("53 missing in 2017") << 2017 << 53 << -1;
        QTest::newRow("week 0") << 2024 << 0 << -1;
    }
    void fillKWListe()
    {
        QFETCH(int, jahr);
        QFETCH(int, kw);
        QFETCH(int, index);
        QComboBox box;
        box.addItem(QStringLiteral("alt"), 99);
        modDienstplan::FillKWListe(jahr, &box, kw);
        QCOMPARE(box.count(), modDienstplan::KWListe(jahr).size());
        QCOMPARE(box.findData(99), -1);
        QCOMPARE(box.currentIndex(), index);
        // Each item's data holds its week number, so a found week can be read back from the
        // current item.
        if (index >= 0)
            QCOMPARE(box.currentData().toInt(), kw);
    }
};

QTEST_MAIN(tst_kalenderwochen)
#include "tst_kalenderwochen.moc"
