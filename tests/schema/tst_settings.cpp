// Shared settings (clsSettings): cache, stamps, writes.
#include <QtTest>

#include "FixtureDb.h"
#include "SchemaTestUtil.h"

using namespace SchemaTest;

namespace {

// Options bound to the given test clock in Bare mode, so each test moves time by assigning
// clock.now instead of waiting for real seconds.
FixtureDb::Options opts(TestClock &clock)
{
    return clockOptions(clock, Fixture::Mode::Bare);
}

} // namespace

// Each slot builds its own FixtureDb and then works through the global ObjSettings and
// ObjDBUpdates; fx.messages() collects any message shown, so an empty list means no error was
// reported.
class tst_settings : public QObject {
    Q_OBJECT
private slots:
    void missingKeyReadsEmpty();
    void firstWriteInsertsSecondUpdates();
    void otherWorkstationsChangeSeenAfterReRead();
    void keyInsertedElsewhereIsUpdatedNotDuplicated();
    void changeStampedDuringLoadIsNotMissed();
    void tableCreatedWhenMissing();
    void unreadableTable();
};

void tst_settings::missingKeyReadsEmpty()
{
    TestClock clock;
    FixtureDb fx(opts(clock));
    QVERIFY2(fx.ok(), qPrintable(fx.error()));
    // A key with no row reads as an empty QString, while IgnorSollStundenFeiertage has a row
    // holding "0" from the start.
    QCOMPARE(ObjSettings->GetSetting("Kurztasten"), QString());
    QCOMPARE(ObjSettings->GetSetting("IgnorSollStundenFeiertage"), QStringLiteral("0"));
    QVERIFY(fx.messages().isEmpty());
}

void tst_settings::firstWriteInsertsSecondUpdates()
{
    TestClock clock;
    FixtureDb fx(opts(clock));
    QVERIFY2(fx.ok(), qPrintable(fx.error()));
    clsSettings &s = *ObjSettings;
    // The stamp of area 101 is taken before the write, and the clock moves one second so that the
    // write's new stamp can be told apart from it.
    const QDateTime stamp = ObjDBUpdates->GetLastUpdate(101);
    clock.now = clock.now.addSecs(1);

    QVERIFY(s.SetSetting("Kurztasten", 1, "1"));
    // The writer's own cache answers with the new value at once, without waiting for the stamps to
    // be re-read.
    QCOMPARE(s.GetSetting("Kurztasten"), QStringLiteral("1"));      // at once, without waiting
    QVERIFY(ObjDBUpdates->GetLastUpdate(101) != stamp);
    // A different spelling of the name updates the same row: the table below still holds one
    // Kurztasten row, under the first spelling, now with Value 0.
    QVERIFY(s.SetSetting("kurztasten", 1, "0"));                     // names without regard to case
    QCOMPARE(s.GetSetting("Kurztasten"), QStringLiteral("0"));
    QCOMPARE(rows(fx.db(), "SettingsQD"),
             QStringList({"IgnorSollStundenFeiertage|1|0", "Flexzeitkontoausblenden|1|0", "Kurztasten|1|0"}));
    QVERIFY(fx.messages().isEmpty());
}

void tst_settings::otherWorkstationsChangeSeenAfterReRead()
{
    TestClock clock;
    FixtureDb fx(opts(clock));
    QVERIFY2(fx.ok(), qPrintable(fx.error()));
    clsSettings &s = *ObjSettings;
    QCOMPARE(s.GetSetting("Flexzeitkontoausblenden"), QStringLiteral("0"));

    // Another workstation writes the value and stamps area 101 (with its own clock).
    auto other = fx.newConnection();
    // Area 101's stamp is set to 09:59:58, earlier than this workstation's clock, because readers
    // compare stamps for inequality only.
    QVERIFY(other->UpdateRows("SettingsQD", {{"Value", "1"}}, "Bez=?", {"Flexzeitkontoausblenden"}));
    QVERIFY(other->UpdateRows("LastUpdates", {{"Datum", QDateTime(QDate(2024, 3, 5), QTime(9, 59, 58))}}, "B_ID=?",
                              {101}));

    clock.now = clock.now.addSecs(5);
    // At 5 s the cached stamps still answer, so the old value stays; at 6 s the stamps are
    // re-read, 101 differs, and the settings are loaded again.
    QCOMPARE(s.GetSetting("Flexzeitkontoausblenden"), QStringLiteral("0"));
    clock.now = clock.now.addSecs(1);
    QCOMPARE(s.GetSetting("Flexzeitkontoausblenden"), QStringLiteral("1"));
    QVERIFY(fx.messages().isEmpty());
}

// This workstation's cache does not know the key yet; writing it must update the row
// the other workstation inserted instead of adding a second one.
void tst_settings::keyInsertedElsewhereIsUpdatedNotDuplicated()
{
    TestClock clock;
    FixtureDb fx(opts(clock));
    QVERIFY2(fx.ok(), qPrintable(fx.error()));
    // Reading first loads this workstation's cache without the key, so the later SetSetting cannot
    // know about the row from the other connection.
    QCOMPARE(ObjSettings->GetSetting("PausenzeitenAutomatisch"), QString());
    auto other = fx.newConnection();
    QVERIFY(other->InsertRow("SettingsQD", {{"Bez", "PausenzeitenAutomatisch"}, {"Type", 1}, {"Value", "0"}}));

    QVERIFY(ObjSettings->SetSetting("PausenzeitenAutomatisch", 1, "1"));
    QCOMPARE(scalar(fx.db(), "select count(*) from SettingsQD where Bez='PausenzeitenAutomatisch'").toInt(), 1);
    QCOMPARE(ObjSettings->GetSetting("PausenzeitenAutomatisch"), QStringLiteral("1"));
}

// Another workstation writes and stamps while this one reloads its copy: the copy
// must not end up older than the stamp it is compared with.
void tst_settings::changeStampedDuringLoadIsNotMissed()
{
    TestClock clock;
    FixtureDb fx(opts(clock));
    QVERIFY2(fx.ok(), qPrintable(fx.error()));
    QVERIFY(ObjSettings->SetSetting("Kurztasten", 1, "0"));   // the copy is dropped, stamps re-read at once
    auto other = fx.newConnection();
    bool written = false;
    // The hook runs once, on the first time query, which the GetSetting below triggers; the other
    // connection's value and stamp therefore land while that reload is in progress.
    ObjDBUpdates->setClock([&] {
        if (!written) {
            written = true;
            other->UpdateRows("SettingsQD", {{"Value", "1"}}, "Bez=?", {"Kurztasten"});
            other->UpdateRows("LastUpdates", {{"Datum", QDateTime(QDate(2024, 3, 5), QTime(9, 0, 0))}}, "B_ID=?",
                              {101});
        }
        return clock.now;
    });
    ObjSettings->GetSetting("Kurztasten");
    QVERIFY(written);
    // Once the re-read interval has passed, the 09:00 stamp differs from the one the copy was
    // checked against, so the reload must bring in "1".
    clock.now = clock.now.addSecs(clsDBUpdates::ReReadSeconds + 1);
    QCOMPARE(ObjSettings->GetSetting("Kurztasten"), QStringLiteral("1"));
    QVERIFY(fx.messages().isEmpty());
}

void tst_settings::tableCreatedWhenMissing()
{
    FixtureDb::Options o;
    o.mode = Fixture::Mode::Bare;
    // With runDbUpdates off, the fixture leaves SettingsQD uncreated, so the clsSettings
    // constructor below is what creates it.
    o.runDbUpdates = false;
    FixtureDb fx(o);
    QVERIFY2(fx.ok(), qPrintable(fx.error()));
    QVERIFY(!fx.db().TableExists("SettingsQD"));
    clsDBUpdates stamps;
    // The stamps object is made global before clsSettings is built, and the pointer is reset at
    // the end because stamps goes out of scope there.
    ObjDBUpdates = &stamps;
    clsSettings s;
    QVERIFY(fx.db().TableExists("SettingsQD"));
    QCOMPARE(columns(fx.db(), "SettingsQD"), QStringList({"Bez", "Type", "Value"}));
    QCOMPARE(s.GetSetting("Kurztasten"), QString());
    QVERIFY(fx.messages().isEmpty());
    ObjDBUpdates = nullptr;
}

// A table that cannot be read: every read tries again and reports it, a write fails
// and writes nothing.
void tst_settings::unreadableTable()
{
    TestClock clock;
    FixtureDb fx(opts(clock));
    QVERIFY2(fx.ok(), qPrintable(fx.error()));
    QVERIFY(fx.db().Execute("drop table SettingsQD"));
    // This snapshot shows that the failed write below does not change any stamp.
    const QStringList stamps = rows(fx.db(), "LastUpdates");

    QCOMPARE(ObjSettings->GetSetting("Kurztasten"), QString());
    // takeMessages empties the list, so each count of 1 belongs to a single call: the second read
    // tries the table again instead of remembering the failure.
    QCOMPARE(fx.takeMessages().size(), 1);
    QCOMPARE(ObjSettings->GetSetting("Kurztasten"), QString());
    QCOMPARE(fx.takeMessages().size(), 1);
    QVERIFY(!ObjSettings->SetSetting("Kurztasten", 1, "1"));
    QCOMPARE(fx.takeMessages().size(), 1);
    QVERIFY(!fx.db().TableExists("SettingsQD"));
    QCOMPARE(rows(fx.db(), "LastUpdates"), stamps);
    QCOMPARE(fx.db().ConnectCount(), 0);
}

// Runs every private slot of tst_settings in order under a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(tst_settings)
#include "tst_settings.moc"
