// Older absence day table: hours of absence per employee and day, adding and
// deleting rows, date ranges, a database without the table, and another
// workstation's changes.

#include "DomainTestSupport.h"
#include "clsAusfallzeiten.h"

#include <QtTest>

namespace {

bool setRows(clsData &db)
{
    const QString ins = QStringLiteral(
        "insert into Ausfallzeiten (MitarbeiterID, AusfallVon, AusfallBis, Stunden, Grund, AsID) values (?, ?, ?, ?, ?, 0)");
    // A default-constructed QVariant is invalid, so binding it stores SQL null in the Stunden or
    // Grund column.
    const QVariant null;
    // Emptying the table first makes every row count and the order of the two rows for employee 13
    // depend only on the inserts below.
    return db.Execute(QStringLiteral("delete * from Ausfallzeiten"))
        && db.Execute(ins, {10, QDate(2024, 5, 2), QDate(2024, 5, 4), 0, "Urlaub"})
        && db.Execute(ins, {11, QDate(2024, 5, 6), QDate(2024, 5, 6), 3.5, "Arzt"})
        && db.Execute(ins, {12, QDate(2024, 5, 7), QDate(2024, 5, 7), 0, null})
        && db.Execute(ins, {13, QDate(2024, 5, 8), QDate(2024, 5, 8), 2, "Erster"})
        && db.Execute(ins, {13, QDate(2024, 5, 8), QDate(2024, 5, 8), 0, "Zweiter"})
        && db.Execute(ins, {14, QDate(2024, 5, 9), QDate(2024, 5, 9), null, "Ohne Stunden"})
        // A span end stored with a time of day still covers its last day.
        && db.Execute(ins, {15, QDateTime(QDate(2024, 5, 13), QTime(0, 0)), QDateTime(QDate(2024, 5, 14), QTime(23, 59, 59)),
                            1.25, "Schule"});
}

// The optional where clause is appended verbatim, so it must begin with a space, as in " where
// MitarbeiterID=11". The result of GetQueryRecordset is not checked here.
int count(clsData &db, const QString &where = QString())
{
    Recordset rs;
    db.GetQueryRecordset(QStringLiteral("select count(*) as N from Ausfallzeiten") + where, rs);
    return rs.value(QStringLiteral("N")).toInt();
}

} // namespace

// Each slot builds its own TestClock and FixtureDb, so no state carries over from one test or data
// row to the next.
class tst_ausfallzeiten : public QObject {
    Q_OBJECT

private slots:
    void getausfallstunden_data();
    void getausfallstunden();
    void add_data();
    void add();
    void deleteRows();
    void dateRange();
    void withoutTable();
    void otherWorkstation();
};

// A stored 0 or null hours value is expected to read as 24 (a whole day). A day outside every span
// reads as 0 with an empty reason.
void tst_ausfallzeiten::getausfallstunden_data()
{
    QTest::addColumn<int>("mitarbeiter");
    QTest::addColumn<QDate>("datum");
    QTest::addColumn<double>("stunden");
    QTest::addColumn<QString>("grund");
    QTest::newRow("span first day") << 10 << QDate(2024, 5, 2) << 24.0 << "Urlaub";
    QTest::newRow("span middle") << 10 << QDate(2024, 5, 3) << 24.0 << "Urlaub";
    QTest::newRow("span last day") << 10 << QDate(2024, 5, 4) << 24.0 << "Urlaub";
    QTest::newRow("day after span") << 10 << QDate(2024, 5, 5) << 0.0 << "";
    QTest::newRow("day before span") << 10 << QDate(2024, 5, 1) << 0.0 << "";
    QTest::newRow("hours") << 11 << QDate(2024, 5, 6) << 3.5 << "Arzt";
    // The null Grund of employee 12 is expected back as an empty string, while the 0 hours still
    // read as 24.
    QTest::newRow("empty reason") << 12 << QDate(2024, 5, 7) << 24.0 << "";
    // Both rows for employee 13 cover 08.05. The expected values come from the first inserted row
    // only (2 hours, "Erster"), not from a sum of both rows.
    QTest::newRow("two rows: first decides") << 13 << QDate(2024, 5, 8) << 2.0 << "Erster";
    QTest::newRow("empty hours: whole day") << 14 << QDate(2024, 5, 9) << 24.0 << "Ohne Stunden";
    // 14.05 is the stored end date, which carries the time 23:59:59.
    QTest::newRow("end with time of day") << 15 << QDate(2024, 5, 14) << 1.25 << "Schule";
    QTest::newRow("other employee") << 99 << QDate(2024, 5, 3) << 0.0 << "";
}

// Each data row starts with a fresh object, whose cache is unloaded (-1). After the lookups it
// holds all seven rows, whichever employee was asked, so the whole table is loaded at once.
void tst_ausfallzeiten::getausfallstunden()
{
    QFETCH(int, mitarbeiter);
    QFETCH(QDate, datum);
    QFETCH(double, stunden);
    QFETCH(QString, grund);
    TestClock clock;
    FixtureDb fx(fixtureOptions(clock));
    QVERIFY2(fx.ok(), qPrintable(fx.error()));
    QVERIFY(setRows(fx.db()));
    clsAusfallzeiten az(fx.db(), *fx.dbUpdates());
    QCOMPARE(az.CachedRowCount(), -1);

    // g is seeded with a non-empty value, so the comparison proves the method overwrites it, with
    // "" when no row matches.
    QString g = QStringLiteral("vorher");
    QCOMPARE(az.Getausfallstunden(mitarbeiter, datum, g), Currency::fromDouble(stunden));
    QCOMPARE(g, grund);
    // A time of day on the date asked does not matter.
    g = QStringLiteral("vorher");
    QCOMPARE(az.Getausfallstunden(mitarbeiter, QDateTime(datum, QTime(17, 45)), g), Currency::fromDouble(stunden));
    QCOMPARE(g, grund);
    QCOMPARE(az.CachedRowCount(), 7);
    QVERIFY_NO_MESSAGES(fx);
}

// All overlap cases are checked against employee 10's span. Touching either end counts as overlap,
// so the bounds are inclusive. Only a span wholly after it, or one for another employee, is added.
void tst_ausfallzeiten::add_data()
{
    QTest::addColumn<int>("mitarbeiter");
    QTest::addColumn<QDate>("von");
    QTest::addColumn<QDate>("bis");
    QTest::addColumn<bool>("added");
    // Employee 10 is away 02.05. to 04.05.2024.
    QTest::newRow("existing ends on first day") << 10 << QDate(2024, 5, 4) << QDate(2024, 5, 6) << false;
    QTest::newRow("existing starts on last day") << 10 << QDate(2024, 4, 30) << QDate(2024, 5, 2) << false;
    QTest::newRow("inside existing") << 10 << QDate(2024, 5, 3) << QDate(2024, 5, 3) << false;
    QTest::newRow("covers existing") << 10 << QDate(2024, 5, 1) << QDate(2024, 5, 10) << false;
    QTest::newRow("after existing") << 10 << QDate(2024, 5, 5) << QDate(2024, 5, 6) << true;
    QTest::newRow("other employee") << 11 << QDate(2024, 5, 2) << QDate(2024, 5, 4) << true;
}

void tst_ausfallzeiten::add()
{
    QFETCH(int, mitarbeiter);
    QFETCH(QDate, von);
    QFETCH(QDate, bis);
    QFETCH(bool, added);
    TestClock clock;
    FixtureDb fx(fixtureOptions(clock));
    QVERIFY2(fx.ok(), qPrintable(fx.error()));
    QVERIFY(setRows(fx.db()));
    clsAusfallzeiten az(fx.db(), *fx.dbUpdates());
    // The count taken before Add lets a refused Add be checked as leaving no row behind.
    const int before = count(fx.db());

    QCOMPARE(az.Add(mitarbeiter, von, bis, Currency::fromDouble(1.5), QStringLiteral("Fortbildung")), added);
    QCOMPARE(count(fx.db()), before + (added ? 1 : 0));
    QString g;
    // The lookup uses bis, the last day of the new span.
    const Currency h = az.Getausfallstunden(mitarbeiter, bis, g);
    if (added) {
        // Seen at once: Add dropped the cached table.
        QCOMPARE(h, Currency::fromDouble(1.5));
        QCOMPARE(g, QStringLiteral("Fortbildung"));
    } else {
        // For a refused Add, the reason found is whatever an existing row gives, or empty if bis
        // lies outside employee 10's span, as for 10.05. It is never the new reason.
        QVERIFY(g != QStringLiteral("Fortbildung"));
    }
    QVERIFY_NO_MESSAGES(fx);
}

void tst_ausfallzeiten::deleteRows()
{
    TestClock clock;
    FixtureDb fx(fixtureOptions(clock));
    QVERIFY2(fx.ok(), qPrintable(fx.error()));
    QVERIFY(setRows(fx.db()));
    clsAusfallzeiten az(fx.db(), *fx.dbUpdates());
    QString g;
    // This first lookup loads the cache, so the final lookup shows that the cache is refreshed
    // after the deletion.
    QCOMPARE(az.Getausfallstunden(11, QDate(2024, 5, 6), g), Currency::fromDouble(3.5));

    // All four values must match; the reason is not looked at.
    QVERIFY(az.Delete(11, QDate(2024, 5, 6), QDate(2024, 5, 6), Currency::fromDouble(3.0), QString()));
    // The stored hours are 3.5, so the 3.0 call matched nothing, yet Delete still returned true.
    QCOMPARE(count(fx.db(), QStringLiteral(" where MitarbeiterID=11")), 1);
    // The end date 07.05 differs from the stored 06.05, so this call also matches nothing and
    // still returns true.
    QVERIFY(az.Delete(11, QDate(2024, 5, 6), QDate(2024, 5, 7), Currency::fromDouble(3.5), QString()));
    QCOMPARE(count(fx.db(), QStringLiteral(" where MitarbeiterID=11")), 1);
    // The clock moves before the matching delete, so the stamp that delete writes carries a later
    // time than the one the cache was loaded at.
    clock.advance(1);
    // "egal" differs from the stored "Arzt", but the row is removed anyway.
    QVERIFY(az.Delete(11, QDate(2024, 5, 6), QDate(2024, 5, 6), Currency::fromDouble(3.5), QStringLiteral("egal")));
    QCOMPARE(count(fx.db(), QStringLiteral(" where MitarbeiterID=11")), 0);
    // The stamp of area 3 moved, so the cache follows.
    QCOMPARE(az.Getausfallstunden(11, QDate(2024, 5, 6), g), Currency());
    QCOMPARE(g, QString());
    QVERIFY_NO_MESSAGES(fx);
}

void tst_ausfallzeiten::dateRange()
{
    TestClock clock;
    FixtureDb fx(fixtureOptions(clock));
    QVERIFY2(fx.ok(), qPrintable(fx.error()));
    QVERIFY(setRows(fx.db()));
    clsAusfallzeiten az(fx.db(), *fx.dbUpdates());

    // The IDs are sorted, so the checks below do not depend on the order of the rows the query
    // returns.
    auto ids = [](Recordset &rs) {
        QList<int> l;
        for (int i = 0; i < rs.recordCount(); ++i)
            l << rs.valueAt(i, "MitarbeiterID").toInt();
        std::sort(l.begin(), l.end());
        return l;
    };
    Recordset rs;
    // Employee 0 returns rows of every employee. The range 04.05–07.05 takes employee 10 on the
    // last day of its span, 11 on 06.05 and 12 on 07.05, and leaves out 13 on 08.05.
    QVERIFY(az.GetAusfallzeitenDaterange(0, QDate(2024, 5, 4), QDate(2024, 5, 7), rs));
    QCOMPARE(ids(rs), (QList<int>{10, 11, 12}));
    QVERIFY(az.GetAusfallzeitenDaterange(10, QDate(2024, 5, 3), QDate(2024, 5, 3), rs));
    QCOMPARE(ids(rs), QList<int>{10});
    // No row for employee 11 covers 03.05, so the result is empty, yet the call still returns
    // true.
    QVERIFY(az.GetAusfallzeitenDaterange(11, QDate(2024, 5, 3), QDate(2024, 5, 3), rs));
    QCOMPARE(ids(rs), QList<int>{});
    QVERIFY_NO_MESSAGES(fx);
}

void tst_ausfallzeiten::withoutTable()
{
    TestClock clock;
    FixtureDb fx(fixtureOptions(clock));
    QVERIFY2(fx.ok(), qPrintable(fx.error()));
    // The table is dropped before the object is built, so both construction and every later call
    // run against a database without it.
    QVERIFY(fx.db().Execute(QStringLiteral("drop table Ausfallzeiten")));
    clsAusfallzeiten az(fx.db(), *fx.dbUpdates());

    // Every employee and day: no hours, no reason, and not one message.
    for (int ma = 1; ma <= 8; ++ma) {
        for (int tag = 1; tag <= 31; ++tag) {
            QString g = QStringLiteral("vorher");
            QCOMPARE(az.Getausfallstunden(ma, QDate(2024, 5, tag), g), Currency());
            QCOMPARE(g, QString());
        }
    }
    // 0 rather than the unloaded -1: the failed load still counts as a loaded, empty table, so the
    // 248 lookups above did not retry it.
    QCOMPARE(az.CachedRowCount(), 0);
    Recordset rs;
    QVERIFY(az.GetAusfallzeitenDaterange(0, QDate(2024, 1, 1), QDate(2024, 12, 31), rs));
    QVERIFY(rs.isEmpty());
    QVERIFY_NO_MESSAGES(fx);
}

void tst_ausfallzeiten::otherWorkstation()
{
    TestClock clock;
    FixtureDb fx(fixtureOptions(clock));
    QVERIFY2(fx.ok(), qPrintable(fx.error()));
    QVERIFY(setRows(fx.db()));
    clsAusfallzeiten mine(fx.db(), *fx.dbUpdates());
    QString g;
    // This lookup loads mine's cache before the other connection writes anything.
    QCOMPARE(mine.Getausfallstunden(20, QDate(2024, 5, 21), g), Currency());

    OtherWorkstation other(fx);
    clsAusfallzeiten theirs(*other.db, *other.updates);
    QVERIFY(theirs.Add(20, QDate(2024, 5, 20), QDate(2024, 5, 24), Currency(), QStringLiteral("Urlaub")));

    clock.advance(4);
    // Four clock steps after the other workstation's Add, mine still answers from its old cache.
    QCOMPARE(mine.Getausfallstunden(20, QDate(2024, 5, 21), g), Currency());
    clock.advance(2);
    // Two more steps (six in all) and the new row is seen. Its default Currency hours read as a
    // whole day, the same as the stored 0 for employee 10.
    QCOMPARE(mine.Getausfallstunden(20, QDate(2024, 5, 21), g), Currency::fromInt(24));
    QCOMPARE(g, QStringLiteral("Urlaub"));
    QVERIFY_NO_MESSAGES(fx);
}

QTEST_MAIN(tst_ausfallzeiten)
#include "tst_ausfallzeiten.moc"
