// Change stamps (clsDBUpdates): the 5-second copy, own stamps, registration.
#include <QtTest>

#include "FixtureDb.h"
#include "SchemaTestUtil.h"

using namespace SchemaTest;

namespace {

FixtureDb::Options opts(TestClock &clock)
{
    return clockOptions(clock, Fixture::Mode::Bare);
}

// Another workstation writes a stamp directly.
void writeStamp(clsData &other, int area, const QDateTime &when)
{
    QVERIFY(other.UpdateRows("LastUpdates", {{"Datum", when}}, "B_ID=?", {area}));
    QCOMPARE(other.RowsAffected(), 1);
}

} // namespace

class tst_stamps : public QObject {
    Q_OBJECT
private slots:
    void registeredAreas();
    void areaWithoutRow();
    void copyIsReadAtMostEveryFiveSeconds();
    void ownStampIsReadAtOnce();
    void unreadableStampsOneMessagePerInterval_data();
    void unreadableStampsOneMessagePerInterval();
    void secondStampWithinOneSecondStillDiffers();
    void checkBereichLeavesExistingRow();
    void stampWithoutRowKeepsCallersTransaction();
};

// Start-up registers 6, 5, 3, 101, 1, 2 in this order; the acceptors' area 16 is not registered.
void tst_stamps::registeredAreas()
{
    TestClock clock;
    FixtureDb fx(opts(clock));
    QVERIFY2(fx.ok(), qPrintable(fx.error()));
    QCOMPARE(rows(fx.db(), "LastUpdates"),
             QStringList({"6|2024-03-05 10:00:00", "5|2024-03-05 10:00:00", "3|2024-03-05 10:00:00",
                          "101|2024-03-05 10:00:00", "1|2024-03-05 10:00:00", "2|2024-03-05 10:00:00"}));
}

void tst_stamps::areaWithoutRow()
{
    TestClock clock;
    FixtureDb fx(opts(clock));
    QVERIFY2(fx.ok(), qPrintable(fx.error()));
    clsDBUpdates &u = *ObjDBUpdates;
    const QDateTime def(QDate(1753, 1, 1), QTime(0, 0));
    QCOMPARE(u.GetLastUpdate(16), def);
    QVERIFY(!u.SetNewUpdate(16));
    clock.now = clock.now.addSecs(10);
    QCOMPARE(u.GetLastUpdate(16), def);
    QCOMPARE(scalar(fx.db(), "select count(*) from LastUpdates where B_ID=16").toInt(), 0);
    QVERIFY(fx.messages().isEmpty());
}

// Questions within 5 s are answered from memory, also when another workstation
// stamped meanwhile (even with a clock that runs behind); more than 5 s later the
// table is read again. A workstation clock set back does not freeze the copy.
void tst_stamps::copyIsReadAtMostEveryFiveSeconds()
{
    TestClock clock;
    FixtureDb fx(opts(clock));
    QVERIFY2(fx.ok(), qPrintable(fx.error()));
    clsDBUpdates &u = *ObjDBUpdates;
    auto other = fx.newConnection();

    const QDateTime first = u.GetLastUpdate(1);
    QCOMPARE(first, QDateTime(QDate(2024, 3, 5), QTime(10, 0, 0)));
    const int reads = u.ReadCount();

    const QDateTime behind(QDate(2024, 3, 5), QTime(9, 0, 0));
    writeStamp(*other, 1, behind);
    clock.now = clock.now.addSecs(3);
    QCOMPARE(u.GetLastUpdate(1), first);
    clock.now = clock.now.addSecs(2);              // 5 s: not more than 5
    QCOMPARE(u.GetLastUpdate(1), first);
    QCOMPARE(u.ReadCount(), reads);
    clock.now = clock.now.addSecs(1);              // 6 s
    QCOMPARE(u.GetLastUpdate(1), behind);
    QCOMPARE(u.ReadCount(), reads + 1);

    writeStamp(*other, 1, first);
    clock.now = clock.now.addSecs(-3600);
    QCOMPARE(u.GetLastUpdate(1), first);
    QVERIFY(fx.messages().isEmpty());
}

// A LastUpdates that cannot be read shows one message per 5-second interval,
// whether or not an earlier read had succeeded; meanwhile the old copy answers.
void tst_stamps::unreadableStampsOneMessagePerInterval_data()
{
    QTest::addColumn<bool>("readBefore");
    QTest::newRow("no copy yet") << false;
    QTest::newRow("an old copy") << true;
}

void tst_stamps::unreadableStampsOneMessagePerInterval()
{
    QFETCH(bool, readBefore);
    TestClock clock;
    FixtureDb fx(opts(clock));
    QVERIFY2(fx.ok(), qPrintable(fx.error()));
    clsDBUpdates u(clock.fn());
    const QDateTime stamp(QDate(2024, 3, 5), QTime(10, 0, 0));
    if (readBefore) {
        QCOMPARE(u.GetLastUpdate(1), stamp);
        clock.advance(10);
    }
    QVERIFY(fx.db().Execute("alter table LastUpdates rename to LastUpdatesWeg"));
    fx.clearMessages();

    const QDateTime expected = readBefore ? stamp : clsDBUpdates::DefaultDate();
    for (int i = 0; i < 20; ++i)                    // list fills and cache checks within one second
        QCOMPARE(u.GetLastUpdate(i % 2 ? 1 : 2), expected);
    QCOMPARE(fx.messages().size(), 1);
    clock.advance(5);
    QCOMPARE(u.GetLastUpdate(1), expected);
    QCOMPARE(fx.messages().size(), 1);
    clock.advance(1);                              // 6 s: read again, fails again
    QCOMPARE(u.GetLastUpdate(1), expected);
    QCOMPARE(fx.messages().size(), 2);
    QCOMPARE(fx.db().ConnectCount(), 0);

    // Readable again: the next interval brings the stamps back.
    QVERIFY(fx.db().Execute("alter table LastUpdatesWeg rename to LastUpdates"));
    clock.advance(6);
    QCOMPARE(u.GetLastUpdate(1), stamp);
    QCOMPARE(fx.messages().size(), 2);
}

void tst_stamps::ownStampIsReadAtOnce()
{
    TestClock clock;
    FixtureDb fx(opts(clock));
    QVERIFY2(fx.ok(), qPrintable(fx.error()));
    clsDBUpdates &u = *ObjDBUpdates;
    QCOMPARE(u.GetLastUpdate(5), clock.now);
    clock.now = clock.now.addSecs(2);
    QVERIFY(u.SetNewUpdate(5));
    QCOMPARE(u.GetLastUpdate(5), clock.now);
    QCOMPARE(scalar(fx.db(), "select Datum from LastUpdates where B_ID=5").toDateTime(), clock.now);
}

// Readers compare for inequality only: two stamps in the same second must differ.
void tst_stamps::secondStampWithinOneSecondStillDiffers()
{
    TestClock clock;
    FixtureDb fx(opts(clock));
    QVERIFY2(fx.ok(), qPrintable(fx.error()));
    clsDBUpdates &u = *ObjDBUpdates;
    clock.now = clock.now.addSecs(30);
    QVERIFY(u.SetNewUpdate(101));
    const QDateTime a = u.GetLastUpdate(101);
    QVERIFY(u.SetNewUpdate(101));
    const QDateTime b = u.GetLastUpdate(101);
    QVERIFY(a != b);
    QVERIFY(fx.messages().isEmpty());
}

void tst_stamps::checkBereichLeavesExistingRow()
{
    TestClock clock;
    FixtureDb fx(opts(clock));
    QVERIFY2(fx.ok(), qPrintable(fx.error()));
    clsDBUpdates &u = *ObjDBUpdates;
    const QStringList before = rows(fx.db(), "LastUpdates");
    clock.now = clock.now.addSecs(60);
    u.CheckBereich(2);
    QCOMPARE(rows(fx.db(), "LastUpdates"), before);

    // A new area's row shows in the answers with the next read of the table.
    QCOMPARE(u.GetLastUpdate(7), clsDBUpdates::DefaultDate());
    u.CheckBereich(7);
    QCOMPARE(scalar(fx.db(), "select count(*) from LastUpdates where B_ID=7").toInt(), 1);
    QCOMPARE(u.GetLastUpdate(7), clsDBUpdates::DefaultDate());
    clock.now = clock.now.addSecs(6);
    QCOMPARE(u.GetLastUpdate(7), clock.now.addSecs(-6));
    QVERIFY(fx.messages().isEmpty());
}

// A writer stamps inside its own transaction; an area without a row must not undo the write.
void tst_stamps::stampWithoutRowKeepsCallersTransaction()
{
    TestClock clock;
    FixtureDb fx(opts(clock));
    QVERIFY2(fx.ok(), qPrintable(fx.error()));
    clsData &db = fx.db();
    {
        clsData::Transaction tx(db);
        QVERIFY(tx.ok());
        QVERIFY(db.InsertRow("Team", {{"TeamID", 9}, {"Bez", "Neu"}}));
        QVERIFY(!ObjDBUpdates->SetNewUpdate(77));
        QVERIFY(ObjDBUpdates->SetNewUpdate(1));
        QVERIFY(tx.commit());
    }
    QCOMPARE(scalar(db, "select count(*) from Team where TeamID=9").toInt(), 1);
    QVERIFY(fx.messages().isEmpty());
}

QTEST_GUILESS_MAIN(tst_stamps)
#include "tst_stamps.moc"
